# The written report's PDF holds one picture per row: the red one, then the
# blue one.
import subprocess
import zlib

listing = subprocess.run(['pdfimages', '-list', 'pics.pdf'], check=True, capture_output=True, text=True).stdout
rows = [line.split() for line in listing.splitlines()[2:] if line.strip()]
assert [(r[3], r[4]) for r in rows] == [('16', '16'), ('16', '16')], rows
subprocess.run(['pdfimages', '-png', 'pics.pdf', 'pic'], check=True)


def first_pixel(name):
    data = open(name, 'rb').read()
    chunks, at = b'', 8
    while at < len(data):
        size = int.from_bytes(data[at:at + 4], 'big')
        kind = data[at + 4:at + 8]
        if kind == b'IDAT':
            chunks += data[at + 8:at + 8 + size]
        at += 12 + size
    raw = zlib.decompress(chunks)
    return tuple(raw[1:4])  # after the first row's filter byte


red, blue = first_pixel('pic-000.png'), first_pixel('pic-001.png')
assert red[0] > 200 and red[2] < 60, red
assert blue[2] > 200 and blue[0] < 60, blue
