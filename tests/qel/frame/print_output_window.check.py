# The printed page holds the output window's lines, as they were shown.
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'output.pdf', '-'], check=True, capture_output=True).stdout.decode()
lines = [line.rstrip() for line in text.splitlines() if line.strip()]
assert lines[:2] == ['Hello from the output window', 'six times seven is         42'], lines
