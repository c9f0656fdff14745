# Twelve labels sorted by name descending, two across and five down on the
# stock the expert was given: ten on the first page, two on the second, each
# name above its city and state joined with ", " and its number.
import subprocess


def page(n):
    return subprocess.run(['pdftotext', '-f', str(n), '-l', str(n), '-layout', 'names.pdf', '-'], check=True,
                          capture_output=True, text=True).stdout


info = subprocess.run(['pdfinfo', 'names.pdf'], check=True, capture_output=True, text=True).stdout
assert 'Pages:           2' in info, info
labels = [(chr(64 + i), i) for i in range(12, 0, -1)]


def expected(pairs):
    lines = []
    for left, right in pairs:
        lines += [['Name', left[0], 'Name', right[0]],
                  ['City%d,' % left[1], 'S' + left[0], 'City%d,' % right[1], 'S' + right[0]],
                  [str(left[1]), str(right[1])]]
    return lines


first = [line.split() for line in page(1).splitlines() if line.strip()]
assert first == expected([(labels[i], labels[i + 1]) for i in range(0, 10, 2)]), first
second = [line.split() for line in page(2).splitlines() if line.strip()]
assert second == expected([(labels[10], labels[11])]), second
