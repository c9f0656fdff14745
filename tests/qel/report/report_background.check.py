# The cover page: the HTML page names its background picture, the printed
# page holds the text and no picture.
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


page = open('cover.htm', encoding='latin-1').read()
assert 'background=' in page and 'Cover' in page, page
images = run('pdfimages', '-list', 'cover.pdf').splitlines()
assert len(images) == 2, images
assert run('pdftotext', 'cover.pdf', '-').split() == ['Cover']
