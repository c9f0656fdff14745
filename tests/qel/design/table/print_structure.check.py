# The printed structure read back from the page's text.
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'structure.pdf', '-'], check=True, capture_output=True).stdout.decode()
lines = [line.rstrip() for line in text.splitlines() if line.strip()]
assert lines[0].strip() == 'stock.dbf - Table Designer', lines
assert lines[-1].strip() == 'Page 1', lines
body = [line.split() for line in lines[1:-1]]
assert body == [['Field', 'Name', 'Type', 'Width', 'Decimal', 'Index'],
                ['ITEM', 'Character', '12', '0', 'None'],
                ['PRICE', 'Numeric', '9', '2', 'None'],
                ['COUNT', 'Numeric', '5', '0', 'None'],
                ['ADDED', 'Date', '8', '0', 'None']], body
# Widths and decimals end where their titles end.
header = lines[1]
for row in lines[2:-1]:
    for title in ('Width', 'Decimal'):
        end = header.index(title) + len(title)
        assert row[end - 1] != ' ' and (end == len(row) or row[end] == ' '), (title, row)
