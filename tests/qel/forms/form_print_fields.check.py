# The printed page read back by poppler's tools: every control's words,
# the labels' and texts' letters as tall as the check box's, the entry
# fields' frames, and no grey behind the text on the form's face.
import glob
import re
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


spooled = [f for f in glob.glob('.config/vorn/windows/spool/*.pdf') if 'LEDGER' in f.upper()]
assert len(spooled) == 1, spooled
pdf = spooled[0]
bbox = run('pdftotext', '-bbox', pdf, '-').decode()
words = {}
for m in re.finditer(r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]+)<', bbox):
    words[m.group(5)] = [float(v) for v in m.groups()[:4]]
assert sorted(words) == ['1,500.50', 'Ann', 'Heading', 'Name:', 'Pays', 'Tick', 'early'], sorted(words)


def height(word):
    return words[word][3] - words[word][1]


for word in ('Name:', 'Heading', 'Ann', '1,500.50', 'Pays'):
    assert abs(height(word) - height('Tick')) < 1, (word, height(word), height('Tick'))
# The label, the field and the editor stand at their places, one row apart.
assert abs(words['Name:'][1] - words['Ann'][1]) < 4, words
assert words['Name:'][2] < words['Ann'][0] < words['Heading'][0], words
assert words['Ann'][1] < words['1,500.50'][1] < words['Tick'][1] < words['Pays'][1], words

dpi = 144
scale = dpi / 72
gray = run('pdftoppm', '-r', str(dpi), '-gray', pdf)
header = re.match(rb'P5\s+(\d+)\s+(\d+)\s+255\s', gray)
width = int(header.group(1))
pixels = gray[header.end():]


def row(y, x0, x1):
    return pixels[int(y * scale) * width + int(x0 * scale):int(y * scale) * width + int(x1 * scale)]


# The frame round the name field: a dark line just above its text.
x0, y0, x1, y1 = words['Ann']
line = max(sum(1 for p in row(y0 - 4 + i * 0.5, x0, x1) if p < 128) for i in range(8))
assert line > (x1 - x0) * scale * 0.8, line
# No grey band round the heading.
x0, y0, x1, y1 = words['Heading']
grey = sum(1 for y in (y0 - 1, y1 + 1) for p in row(y, x0 - 5, x1 + 5) if 100 < p < 230)
assert grey == 0, grey
