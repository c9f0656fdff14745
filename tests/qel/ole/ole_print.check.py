# The printed page holds the object's class name whole, inside the
# control's place (about 2.2 by 1.3 inches at the page's top left).
import subprocess

text = subprocess.run(['pdftotext', 'printed.pdf', '-'], check=True, capture_output=True).stdout.split()
assert text == [b'Sketch.Document'], text
box = subprocess.run(['pdftotext', '-bbox', 'printed.pdf', '-'], check=True, capture_output=True).stdout.decode()
word = [line for line in box.splitlines() if 'Sketch.Document' in line][0]
x_min = float(word.split('xMin="')[1].split('"')[0])
x_max = float(word.split('xMax="')[1].split('"')[0])
# Points: the word is centred in a frame about 160 points wide that starts
# near the left margin.
assert 30 < x_min < 80 and 100 < x_max < 160, (x_min, x_max)
