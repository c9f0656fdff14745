# The printed page went to the spool folder under the report's title.
import glob
import subprocess

spooled = glob.glob('.config/vorn/windows/spool/*.pdf')
assert len(spooled) == 1 and 'Spooled' in spooled[0], spooled
text = subprocess.run(['pdftotext', spooled[0], '-'], check=True, capture_output=True, text=True).stdout
assert text.split() == ['On', 'the', 'default', 'printer'], text
