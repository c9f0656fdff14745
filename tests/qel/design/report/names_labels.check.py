# Twelve labels, two across and five down: ten on the first page, two on
# the second, each name above its city.
import subprocess


def page(n):
    return subprocess.run(['pdftotext', '-f', str(n), '-l', str(n), '-layout', 'names.pdf', '-'], check=True,
                          capture_output=True, text=True).stdout


info = subprocess.run(['pdfinfo', 'names.pdf'], check=True, capture_output=True, text=True).stdout
assert 'Pages:           2' in info, info
first = [line.split() for line in page(1).splitlines() if line.strip()]
expected = []
for row in range(5):
    a, b = 2 * row + 1, 2 * row + 2
    expected += [['Name', str(a), 'Name', str(b)], ['City', str(a), 'City', str(b)]]
assert first == expected, first
second = [line.split() for line in page(2).splitlines() if line.strip()]
assert second == [['Name', '11', 'Name', '12'], ['City', '11', 'City', '12']], second
