# The printed grid read back: its words line by line in the page's layout,
# and the height of a row's digits against the names' (one font size).
import glob
import subprocess

pdf = glob.glob('.config/vorn/windows/spool/*.pdf')
assert len(pdf) == 1, pdf
lines = [l.split() for l in subprocess.run(['pdftotext', '-layout', pdf[0], '-'], check=True,
                                           capture_output=True).stdout.decode().splitlines() if l.strip()]
assert lines[0] == ['NAME', 'AGE'], lines
rows = lines[1:]
assert rows[0] == ['P1', '10'], rows
assert all(len(r) == 2 and r[0] == 'P%d' % (k + 1) and r[1] == str(10 * (k + 1)) for k, r in enumerate(rows)), rows
assert 4 <= len(rows) < 12, rows
# One size for names and numbers: the boxes of the words of a row are equally high.
xml = subprocess.run(['pdftotext', '-bbox', pdf[0], '-'], check=True, capture_output=True).stdout.decode()
heights = {}
for line in xml.splitlines():
    if '<word ' in line:
        attrs = dict(part.split('=', 1) for part in line.strip().split('>')[0].split()[1:])
        word = line.split('>')[1].split('<')[0]
        heights[word] = float(attrs['yMax'].strip('"')) - float(attrs['yMin'].strip('"'))
assert abs(heights['P1'] - heights['10']) < 0.5, heights
