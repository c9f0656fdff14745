# The written report, run to the PDF printer: the cities in descending
# order, each with its rows, the sum and the count of its amounts, and the
# sum of all amounts at the end, as the program computed them; the
# headings' tags format them (no tag shows).
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'sales.pdf', '-'], check=True, capture_output=True,
                      text=True).stdout
lines = [line.split() for line in text.splitlines() if line.strip()]
assert ['Total:', 'Sum', 'of', 'AMOUNT:', '799.50'] in lines, lines
assert not any('<' in word for words in lines for word in words), lines
assert lines[0] == ['Sales'], lines[0]
order = [words[1] for words in lines if words[:1] == ['CITY:']]
assert order == ['Oslo', 'Bergen', 'Aarhus'], order
cities = {'Aarhus': (2, '266.50', 4), 'Bergen': (3, '307.50', 4), 'Oslo': (1, '225.50', 4)}
for city, (first, total, count) in cities.items():
    rows = [words for words in lines if words[0] == 'Customer' and words[2] == city]
    assert [int(words[1]) for words in rows] == list(range(first, 13, 3)), rows
sums = [words[-1] for words in lines if words[-3:-1] == ['of', 'AMOUNT:'] and words[-4].endswith('Sum')]
assert sums == ['225.50', '307.50', '266.50', '799.50'], sums
counts = [words[-1] for words in lines if words[-3:-1] == ['of', 'AMOUNT:'] and words[-4] == 'Count']
assert counts == ['4', '4', '4'], counts
