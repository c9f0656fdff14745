# The HTML page of the report: well formed for an HTML reader, one page
# head, a table for each of the two report pages, every row once.
import os
import re
import subprocess

page = open('rows.htm', encoding='latin-1').read()
check = subprocess.run(['xmllint', '--html', '--noout', 'rows.htm'], capture_output=True, text=True)
assert check.returncode == 0 and check.stdout == '' and check.stderr == '', check.stderr
assert page.count('<head>') == 1 and '<title>\nNumbers\n</title>' in page, page[:300]
assert page.count('<table') == 2, page.count('<table')
assert re.findall(r'Row (\d+)', page) == [str(n) for n in range(1, 16)]
# The record file the page was made from is gone.
left = sorted(n for n in os.listdir('.') if not n.startswith('.'))
assert left == ['nums.dbf', 'report_html.out', 'report_html.prg', 'report_html.pro', 'rows.htm'] or \
    left == ['nums.dbf', 'report_html.prg', 'report_html.pro', 'rows.htm'], left
