# The rows print in collation order, each at least as high as a line of a
# screen font at 96 dpi would be on paper (8 points), not at printer pixels.
import re
import subprocess

text = subprocess.run(['pdftotext', '-bbox', 'lb.pdf', '-'], check=True, capture_output=True).stdout.decode()
words = re.findall(r'yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]+)</word>', text)
assert [w[2] for w in words] == ['apple', 'fig', 'pear'], words
for top, bottom, word in words:
    assert float(bottom) - float(top) >= 8, (word, top, bottom)
