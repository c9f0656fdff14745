# The drill-down page: the summary pass's headers link to the anchors that
# the final pass writes before each group's header and rows; well formed
# for an HTML reader.
import re
import subprocess

check = subprocess.run(['xmllint', '--html', '--noout', 'drill.htm'], capture_output=True, text=True)
assert check.returncode == 0 and check.stdout == '' and check.stderr == '', check.stderr
page = open('drill.htm', encoding='latin-1').read()
items = re.findall(r'<A (?:HREF|NAME)="[^"]*">[^<]*</A>|City \w+|Person \w+', page)
expected = ['<A HREF="#GROUP1_0">City Oslo</A>', '<A HREF="#GROUP1_1">City Rome</A>',
            '<A NAME="GROUP1_0">&nbsp;</A>', 'City Oslo', 'Person Ann', 'Person Bob',
            '<A NAME="GROUP1_1">&nbsp;</A>', 'City Rome', 'Person Cid']
assert items == expected, items
