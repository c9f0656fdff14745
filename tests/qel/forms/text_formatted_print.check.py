# The printed page read back by poppler's tools: the words without their
# tags, in a bold and an oblique face beside the plain one, and the
# coloured word in red.
import glob
import re
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


spooled = [f for f in glob.glob('.config/vorn/windows/spool/*.pdf') if 'FORMATTED' in f.upper()]
assert len(spooled) == 1, spooled
pdf = spooled[0]
bbox = run('pdftotext', '-bbox', pdf, '-').decode()
words = re.findall(r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]+)<', bbox)
assert [w[4] for w in words] == ['Bold', 'and', 'italic', 'red', 'Menu', 'Heavy', 'note'], words
fonts = run('pdffonts', pdf).decode()
assert re.search(r'-Bold\s', fonts) and re.search(r'-(Oblique|Italic)\s', fonts), fonts

dpi = 144
scale = dpi / 72
page = run('pdftoppm', '-r', str(dpi), '-f', '1', '-l', '1', pdf)
header = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', page)
width = int(header.group(1))
pixels = page[header.end():]
x0, y0, x1, y1 = (float(v) for v in words[3][:4])
reds = 0
for y in range(int(y0 * scale), int(y1 * scale)):
    for x in range(int(x0 * scale), int(x1 * scale)):
        r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
        reds += r > 200 and g < 80 and b < 80
assert reds > 20, reds
