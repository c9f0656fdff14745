import struct

def read(name):
    data = open(name, "rb").read()
    magic, version, reserved, n = struct.unpack_from("<4I", data, 0)
    assert (magic, version, reserved) == (0x1009, 2, 0), (magic, version, reserved)
    assert data[16:24] == "prg".encode("utf-16-le") + b"\0\0", data[16:24]
    assert len(data) == 24 + 12 * n, (len(data), n)
    return [struct.unpack_from("<IIHH", data, 24 + 12 * i) for i in range(n)]

x = read("x.cov")
# The IF's two branches and the end: the ELSE branch never ran, the others
# ran once in each of the two runs.
assert len(x) == 3, x
assert x[0][0] == 2 and x[2][0] == 2, x
assert x[1][0] == 0 and x[1][1] == 0, x
y = read("y.cov")
# QUIT ends its block: the counter after it counts as run.
assert y and y[0][:2] == (1, 1), y
