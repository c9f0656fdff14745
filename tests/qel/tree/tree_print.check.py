# The printed page holds the visible items in order; a collapsed branch's
# items are not printed.
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'tree.pdf', '-'], check=True, capture_output=True).stdout.decode()
lines = [line for line in text.splitlines() if line.strip()]
words = [line.strip() for line in lines]
assert words == ['Customers', 'Orders', 'Payments'], words
indent = {line.strip(): len(line) - len(line.lstrip()) for line in lines}
assert indent['Orders'] > indent['Customers'] == indent['Payments'], indent
