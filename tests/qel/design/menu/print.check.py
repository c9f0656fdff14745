# The printed page: the caption on its first line, centred; below it the
# bar entries and the items of the open drop-down with their shortcuts.
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'menu.pdf', '-'], check=True, capture_output=True).stdout.decode()
lines = [line.rstrip() for line in text.splitlines() if line.strip()]
assert lines[0].strip() == 'orders.mnu - Menu Designer', lines
assert lines[0].startswith('    '), lines
words = ' '.join(lines[1:]).split()
for word in ['File', 'Help', 'Open', 'Recent', 'Quit', 'Ctrl+O', 'Ctrl+Q']:
    assert word in words, (word, lines)
assert 'About' not in words, lines
