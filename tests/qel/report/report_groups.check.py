# The grouped report's PDF, read back by poppler's tools: one page, the
# bands in order, and each band where the frame puts it (the frame at the
# page's corner inside margins of 1080 twips, bands 300 twips high).
import re
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


info = run('pdfinfo', 'cities.pdf')
assert 'Pages:           1' in info, info
assert 'Title:           Report' in info, info
lines = [line.strip() for line in run('pdftotext', '-layout', 'cities.pdf', '-').splitlines() if line.strip()]
assert lines == ['City Oslo', 'Ann 10.00', 'Bob 20.00', 'Sum 30.00 of 2', 'City Rome', 'Cid 5.00',
                 'Sum 5.00 of 1', 'Total 35.00'], lines
words = {}
for m in re.finditer(r'xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]+)<', run('pdftotext', '-bbox', 'cities.pdf', '-')):
    words.setdefault(m.group(3), (float(m.group(1)), float(m.group(2))))
# 1080 twips are 54 points; each band 15 points below the one before; the
# detail text 300 twips (15 points) in from the band's left.
assert abs(words['City'][0] - 54) < 0.5 and abs(words['City'][1] - 54) < 0.5, words['City']
assert abs(words['Ann'][0] - 69) < 0.5 and abs(words['Ann'][1] - 69) < 0.5, words['Ann']
assert abs(words['Total'][1] - (54 + 7 * 15)) < 0.5, words['Total']
