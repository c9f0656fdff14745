# The form printed with SET PRINTER TO a file is in that file, and only the
# second form is in the spool folder.
import glob
import subprocess

text = subprocess.run(['pdftotext', 'printed.pdf', '-'], check=True, capture_output=True).stdout.split()
assert text == [b'KEPT'], text
spooled = glob.glob('.config/vorn/windows/spool/*.pdf')
assert len(spooled) == 1 and 'SPOOLED' in spooled[0].upper(), spooled
