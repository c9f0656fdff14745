# The page is the input pane's history: the window's title centred on top,
# the line typed, and the page text with its number, date and time below.
import re
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'command.pdf', '-'], check=True, capture_output=True).stdout.decode()
lines = [line.strip() for line in text.splitlines() if line.strip()]
assert lines[:2] == ['Command', '? "typed in the input pane"'], lines
assert len(lines) == 3 and re.fullmatch(r'Page 1\s+\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M', lines[2]), lines
