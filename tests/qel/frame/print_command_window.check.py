# The page holds the line typed into the input pane and, after it, what it
# showed in the results pane.
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'command.pdf', '-'], check=True, capture_output=True).stdout.decode()
lines = [line.strip() for line in text.splitlines() if line.strip()]
assert lines == ['? "typed in the input pane"', 'typed in the input pane'], lines
