# The paper of the printed documents, read back by poppler's pdfinfo.
import subprocess


def size(name):
    info = subprocess.run(['pdfinfo', name], check=True, capture_output=True, text=True).stdout
    line = next(l for l in info.splitlines() if l.startswith('Page size:'))
    return line.split(':', 1)[1].split('pts')[0].strip()


assert size('wide.pdf') == '792 x 612', size('wide.pdf')
assert size('a4.pdf') == '595.276 x 841.89', size('a4.pdf')
