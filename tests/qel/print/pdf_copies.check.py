# Each copy is two pages, none of them blank.
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


info = run('pdfinfo', 'copies.pdf')
assert 'Pages:           6' in info, info
for page in range(1, 7):
    words = run('pdftotext', '-f', str(page), '-l', str(page), 'copies.pdf', '-').split()
    assert words == [['first'], ['second']][(page - 1) % 2], (page, words)
