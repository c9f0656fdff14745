# The printed form holds one picture, the viewer's page, and the report's
# text shows in the viewer's place near the paper's top left corner, and
# nowhere in the lower half of the paper.
import subprocess

listing = subprocess.run(['pdfimages', '-list', 'printed.pdf'], check=True, capture_output=True, text=True).stdout
rows = [line.split() for line in listing.splitlines()[2:] if line.strip()]
assert len(rows) == 1, listing

# The page as a grey map at 50 pixels an inch (binary PGM on standard output).
pgm = subprocess.run(['pdftoppm', '-r', '50', '-gray', '-singlefile', 'printed.pdf'], check=True,
                     capture_output=True).stdout
fields = pgm.split(maxsplit=4)
assert fields[0] == b'P5', fields[:4]
width, height = int(fields[1]), int(fields[2])
pixels = fields[4]
def dark(left, top, right, bottom):
    return sum(1 for y in range(top, bottom) for x in range(left, right) if pixels[y * width + x] < 128)
assert dark(0, 0, width // 2, height // 4) > 20, "no text in the viewer's place"
assert dark(0, height // 2, width, height) == 0, 'marks in the lower half'
