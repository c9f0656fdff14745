# The frames of the three runs, page by page, read back by pdftotext.
import subprocess


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def page(name, n):
    return [line.strip() for line in run('pdftotext', '-f', str(n), '-l', str(n), '-layout', name, '-').splitlines()
            if line.strip()]


# maxRows 3: three items at most in a frame; the fourth item's band begins
# the next one.
assert page('max.pdf', 1) == ['Group A', 'Item 1', 'Item 2', 'Item 3'], page('max.pdf', 1)
assert page('max.pdf', 2) == ['Item 4', 'Item 5', 'Group B', 'Item 6'], page('max.pdf', 2)
assert page('max.pdf', 3) == ['Item 7'], page('max.pdf', 3)
# Frames of four bands: group A goes on under its repeated header.
assert page('repeat.pdf', 1) == ['Group A', 'Item 1', 'Item 2', 'Item 3'], page('repeat.pdf', 1)
assert page('repeat.pdf', 2) == ['Group A', 'Item 4', 'Item 5', 'Group B'], page('repeat.pdf', 2)
assert page('repeat.pdf', 3) == ['Group B', 'Item 6', 'Item 7'], page('repeat.pdf', 3)
# beginNewFrame after item 2: item 3 starts the second frame though it fits.
assert page('break.pdf', 1) == ['Group A', 'Item 1', 'Item 2'], page('break.pdf', 1)
assert page('break.pdf', 2) == ['Item 3', 'Item 4', 'Item 5', 'Group B', 'Item 6', 'Item 7'], page('break.pdf', 2)
