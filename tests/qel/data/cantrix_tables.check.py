# Reads the .db tables the program wrote by the layout alone (header words,
# the chain of data blocks, big-endian values with the sign bit flipped) and
# checks that the damaged and the protected tables were left as they were.
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cantrix_layout import read


def records(path):
    t = read(path)
    assert t["type"] == 2, path
    return t["names"], t["rows"]


assert records("pc.db") == (["NAME", "AGE"], [("BOB", 50.0), ("CID", 27.0), ("DOT", -5.5)]), records("pc.db")
assert records("pn.db")[1] == [("ANN", 31.0), ("BOB", 42.0), ("DEE", 59.0)]
for name, link in (("loop.db", 1), ("past.db", 99)):
    b = open(name, "rb").read()
    assert struct.unpack_from("<H", b, struct.unpack_from("<H", b, 2)[0])[0] == link, name
secret = open("secret.db", "rb").read()
assert struct.unpack_from("<I", secret, 0x25)[0] != 0 and b"BOB" not in secret
