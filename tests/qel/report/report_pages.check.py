# The printed pages, read back by poppler's tools: the page range holds the
# rows of pages 3 and 4 only, the whole run six pages of ten rows each.
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def rows(name, page):
    return run('pdftotext', '-f', str(page), '-l', str(page), '-layout', name, '-').split()


assert 'Pages:           2' in run('pdfinfo', 'range.pdf')
assert rows('range.pdf', 1) == [w for n in range(21, 31) for w in ('Row', str(n))], rows('range.pdf', 1)
assert rows('range.pdf', 2) == [w for n in range(31, 41) for w in ('Row', str(n))], rows('range.pdf', 2)
assert 'Pages:           6' in run('pdfinfo', 'all.pdf')
assert rows('all.pdf', 6) == [w for n in range(51, 61) for w in ('Row', str(n))], rows('all.pdf', 6)
assert 'Pages:           1' in run('pdfinfo', 'single.pdf')
assert run('pdftotext', 'single.pdf', '-').split() == ['Only', 'page']
