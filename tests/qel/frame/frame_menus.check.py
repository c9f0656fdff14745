# The File menu's Print, dropped down by the first button, printed the
# output window.
import subprocess

text = subprocess.run(['pdftotext', 'dropped.pdf', '-'], check=True, capture_output=True).stdout.decode()
assert 'printed through the first button' in text, text
