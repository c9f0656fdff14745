# The printed pages, read back by poppler's tools: the Shape's fill and the
# Image's four coloured quarters are there, each in a good share of the
# control's printed area (a point is 4 pixels at 288 dpi).
import glob
import re
import subprocess


def rgb_counts(pdf):
    image = subprocess.run(['pdftoppm', '-r', '288', '-f', '1', '-l', '1', pdf], check=True,
                           capture_output=True).stdout
    head = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', image)
    data = image[head.end():]
    counts = {'red': 0, 'green': 0, 'blue': 0, 'yellow': 0}
    for i in range(0, len(data), 3):
        r, g, b = data[i], data[i + 1], data[i + 2]
        if r > 200 and g < 60 and b < 60:
            counts['red'] += 1
        elif g > 200 and r < 60 and b < 60:
            counts['green'] += 1
        elif b > 200 and r < 60 and g < 60:
            counts['blue'] += 1
        elif r > 200 and g > 200 and b < 60:
            counts['yellow'] += 1
    return counts


spooled = glob.glob('.config/vorn/windows/spool/*.pdf')
figures = [f for f in spooled if 'FIGURES' in f.upper()]
pictures = [f for f in spooled if 'PICTURES' in f.upper()]
assert len(figures) == 1 and len(pictures) == 1, spooled
# 200 x 100 screen pixels are about 150 x 75 points: 600 x 300 here.
shape = rgb_counts(figures[0])
assert shape['blue'] > 100000, shape
picture = rgb_counts(pictures[0])
for colour in ('red', 'green', 'blue', 'yellow'):
    assert picture[colour] > 20000, picture
