# The written report, run to the PDF printer: the title, the headings,
# each city's header with its rows in city order, the group sums and the
# report-wide sum the program computed with SUM ... FOR.
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'orders.pdf', '-'], check=True, capture_output=True,
                      text=True).stdout
lines = [line.split() for line in text.splitlines() if line.strip()]
assert lines[0] == ['<H1>Orders</H1>'], lines[0]
assert ['<H3>CUSTOMER</H3>', '<H3>CITY</H3>', '<H3>AMOUNT</H3>'] in lines, lines
cities = {'Aarhus': (2, '266.50'), 'Bergen': (3, '307.50'), 'Oslo': (1, '225.50')}
order = [words[2] for words in lines if words[:1] == ['<H3>CITY:</H3>']]
assert order == ['Aarhus', 'Bergen', 'Oslo'], order
for city, (first, total) in cities.items():
    rows = [words for words in lines if words[0] == 'Customer' and words[2] == city]
    assert [int(words[1]) for words in rows] == list(range(first, 13, 3)), rows
    assert all(words[3] == '%.2f' % (int(words[1]) * 10.25) for words in rows), rows
sums = [words[-1] for words in lines if words[-3:-1] == ['of', 'AMOUNT:']]
assert sums == ['266.50', '307.50', '225.50', '799.50'], sums
