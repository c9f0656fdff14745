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
boxes, pages = boxes[0], pages[0]
assert b'Pages:           1' in run('pdfinfo', boxes)
assert sorted(words(boxes, 1)) == ['GO', 'NO', 'PICK', 'YES'], words(boxes, 1)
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
