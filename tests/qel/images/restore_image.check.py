# RESTORE IMAGE ... TO PRINTER printed one page with the picture on it
# (logo.bmp's red quarter, read back by poppler's tools).
import re
import subprocess

info = subprocess.run(['pdfinfo', 'printed.pdf'], check=True, capture_output=True, text=True).stdout
assert re.search(r'^Pages:\s+1$', info, re.M), info
image = subprocess.run(['pdftoppm', '-r', '72', '-f', '1', '-l', '1', 'printed.pdf'], check=True,
                       capture_output=True).stdout
head = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', image)
data = image[head.end():]
red = sum(1 for i in range(0, len(data), 3) if data[i] > 200 and data[i + 1] < 60 and data[i + 2] < 60)
assert red > 100, red
