# The alternate file left open is closed at the end with its mark.
data = open('open.txt', 'rb').read()
assert data == b'\r\nlast\x1a', data
