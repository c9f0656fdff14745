# The rows of the master and detail report: every detail row under its
# master's row, or, with detailNavigationOverride, each master row once.
import re

for name, rows in (('orders0.htm', ['Ann/pen', 'Ann/ink', 'Bob/cup']), ('orders1.htm', ['Ann/pen', 'Bob/cup'])):
    found = re.findall(r'[A-Z][a-z]+/[a-z]+', open(name, encoding='latin-1').read())
    assert found == rows, (name, found)
