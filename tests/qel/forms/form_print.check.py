# The printed forms, read back by poppler's tools: the pages and their
# words, and the pixels inside the two check boxes.
import glob
import re
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def words(pdf, page):
    return run('pdftotext', '-f', str(page), '-l', str(page), pdf, '-').decode().split()


spooled = glob.glob('.config/vorn/windows/spool/*.pdf')
boxes = [f for f in spooled if 'BOXES' in f.upper()]
pages = [f for f in spooled if 'PAGES' in f.upper()]
assert len(boxes) == 1 and len(pages) == 1, (boxes, pages)
shut = [f for f in spooled if '[SHUT]' in f.upper()]
assert len(shut) == 1, spooled
assert run('pdftotext', shut[0], '-').split() == [b'CLOSED'], shut
boxes, pages = boxes[0], pages[0]
assert b'Pages:           1' in run('pdfinfo', boxes)
assert sorted(words(boxes, 1)) == ['GO', 'INSIDE', 'NO', 'PICK', 'YES'], words(boxes, 1)
assert b'Pages:           2' in run('pdfinfo', pages)
assert sorted(words(pages, 1)) == ['Everywhere', 'OPENING'], words(pages, 1)
assert sorted(words(pages, 2)) == ['Everywhere', 'THIRD'], words(pages, 2)

# The page in grey at 72 dpi times 4, so that a point is 4 pixels.
dpi = 288
scale = dpi / 72
gray = run('pdftoppm', '-r', str(dpi), '-gray', '-f', '1', '-l', '1', boxes)
header = re.match(rb'P5\s+(\d+)\s+(\d+)\s+255\s', gray)
width = int(header.group(1))
pixels = gray[header.end():]
bbox = run('pdftotext', '-bbox', boxes, '-').decode()


def dark_left_of(word):
    # The box stands in the room left of its text, as high as the text.
    m = re.search(r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">%s<' % word, bbox)
    x0, y0, y1 = (float(v) * scale for v in m.groups())
    count = 0
    for y in range(int(y0), int(y1)):
        row = y * width
        for x in range(int(x0 - 14 * scale), int(x0 - 1 * scale)):
            if pixels[row + x] < 128:
                count += 1
    return count


checked, unchecked = dark_left_of('YES'), dark_left_of('NO')
assert unchecked > 0, 'the box outline is printed'
# The tick adds its three strokes to the outline both boxes have.
assert checked - unchecked > 40, (checked, unchecked)

# The button's image: red where the bitmap is red, and none of its key
# colour, which prints as the page's white (the button's part of the page).
m = re.search(r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">GO<', bbox)
x0, y0, x1, y1 = (float(v) for v in m.groups())
left, top = int((x0 - 60) * scale), int((y0 - 20) * scale)
crop = ['-x', str(left), '-y', str(top), '-W', str(int((x1 - x0 + 70) * scale)), '-H', str(int((y1 - y0 + 40) * scale))]
colour = run('pdftoppm', '-r', str(dpi), '-f', '1', '-l', '1', *crop, boxes)
header = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', colour)
width, height = int(header.group(1)), int(header.group(2))
rgb = colour[header.end():]
red = magenta = 0
for i in range(0, width * height * 3, 3):
    r, g, b = rgb[i], rgb[i + 1], rgb[i + 2]
    if r > 200 and g < 80 and b < 80:
        red += 1
    if r > 90 and b > 90 and g < 60:
        magenta += 1
assert red > 100, red
assert magenta == 0, magenta

# The Line of every page: a dark run across the page on both pages of the
# paged form, far longer than any box's side.
def longest_dark_run(pdf, page):
    image = run('pdftoppm', '-r', str(dpi), '-gray', '-f', str(page), '-l', str(page), pdf)
    head = re.match(rb'P5\s+(\d+)\s+(\d+)\s+255\s', image)
    w, h = int(head.group(1)), int(head.group(2))
    data = image[head.end():]
    best = 0
    for y in range(h):
        row = data[y * w:(y + 1) * w]
        length = 0
        for v in row:
            length = length + 1 if v < 128 else 0
            best = max(best, length)
    return best


for page in (1, 2):
    assert longest_dark_run(pages, page) > 150 * scale, (page, longest_dark_run(pages, page))
