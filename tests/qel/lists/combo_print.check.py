# The drop-down boxes print one line each: the chosen item, or the first
# item; the simple box its chosen item, then every item below it.
import subprocess

text = subprocess.run(['pdftotext', '-layout', 'combo.pdf', '-'], check=True, capture_output=True).stdout.decode()
words = [line.split() for line in text.splitlines() if line.strip()]
assert words[0] == ['Banana', 'Damson'], words
assert words[1:] == [['Grape'], ['Fig'], ['Grape'], ['Hazel']], words
