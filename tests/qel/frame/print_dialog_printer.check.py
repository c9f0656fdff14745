# The text printer wrote the output window's lines as text; the PDF printer,
# picked in the second dialog, wrote them into a PDF.
import subprocess

text = open('out.txt', 'rb').read()
assert not text.startswith(b'%PDF'), text[:20]
assert b'Hello printer' in text, text
pdf = subprocess.run(['pdftotext', '-layout', 'out.pdf', '-'], check=True, capture_output=True).stdout.decode()
assert 'Hello printer' in pdf and 'Printed to' in pdf, pdf
