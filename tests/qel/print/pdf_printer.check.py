# The printed documents, read back by poppler's tools.
import glob
import re
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


info = run('pdfinfo', 'out.pdf')
assert 'Pages:           2' in info, info
assert '612 x 792 pts' in info, info
assert run('pdftotext', '-f', '1', '-l', '1', 'out.pdf', '-').split() == ['Hello'], 'page 1'
assert run('pdftotext', '-f', '2', '-l', '2', 'out.pdf', '-').split() == ['Page', 'two'], 'page 2'

spooled = glob.glob('.config/vorn/windows/spool/*.pdf')
assert len(spooled) == 1, spooled
text = run('pdftotext', '-layout', spooled[0], '-')
assert text.strip().splitlines()[0].strip() == 'plain bold', text
fonts = run('pdffonts', spooled[0])
assert 'Bold' in fonts, fonts

# The printer's own 12-point font: a word stands about 12 points high.
bbox = run('pdftotext', '-bbox', 'out.pdf', '-')
word = re.search(r'yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">Hello<', bbox)
assert word and 10 < float(word.group(2)) - float(word.group(1)) < 16, bbox
lines = [line.strip() for line in run('pdftotext', '-layout', 'items.pdf', '-').splitlines() if line.strip()]
assert lines[:5] == ['one two', 'three', 'ab', 'cd', 'right|'], lines

listed = run('pdftotext', 'list.pdf', '-').split()
assert 'first' in listed and 'second' in listed, listed

raw = run('pdftotext', '-layout', 'raw.pdf', '-').split()
assert raw == ['before', 'after'], raw
