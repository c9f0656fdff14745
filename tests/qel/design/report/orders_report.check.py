# The written report, run to the PDF printer: the title, the headings,
# each city's header with its rows in city order, the group sums and the
# report-wide sum the program computed with SUM ... FOR; the tags format
# the title and headings (no tag shows).
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'orders.pdf', '-'], check=True, capture_output=True,
                      text=True).stdout
lines = [line.split() for line in text.splitlines() if line.strip()]
assert lines[0] == ['Orders'], lines[0]
assert not any('<' in word for words in lines for word in words), lines
assert ['CUSTOMER', 'CITY', 'AMOUNT'] in lines, lines
cities = {'Aarhus': (2, '266.50'), 'Bergen': (3, '307.50'), 'Oslo': (1, '225.50')}
order = [words[1] for words in lines if words[:1] == ['CITY:']]
assert order == ['Aarhus', 'Bergen', 'Oslo'], order
for city, (first, total) in cities.items():
    rows = [words for words in lines if words[0] == 'Customer' and words[2] == city]
    assert [int(words[1]) for words in rows] == list(range(first, 13, 3)), rows
    assert all(words[3] == '%.2f' % (int(words[1]) * 10.25) for words in rows), rows
sums = [words[-1] for words in lines if words[-3:-1] == ['of', 'AMOUNT:']]
assert sums == ['266.50', '307.50', '225.50', '799.50'], sums
