# The printed form's fonts, read back by poppler's pdffonts: the faces the
# screen shows (the settings' serif for the default face, the bold and the
# bold italic sans of the changed controls), and no other face.
import glob
import subprocess

spooled = glob.glob('.config/vorn/windows/spool/*.pdf')
assert len(spooled) == 1, spooled
listing = subprocess.run(['pdffonts', spooled[0]], check=True, capture_output=True, text=True).stdout
names = {line.split()[0].split('+')[-1] for line in listing.splitlines()[2:]}
assert names == {'DejaVuSerif', 'DejaVuSans-Bold', 'DejaVuSans-BoldOblique'}, names
