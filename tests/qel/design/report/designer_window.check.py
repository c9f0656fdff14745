# Run report ran the saved runme.rep: its page, rendered to runme.htm,
# shows the text placed in the designer.
import pathlib

page = pathlib.Path('runme.htm')
assert page.exists(), 'the run rendered no page'
text = page.read_text(errors='replace')
assert 'Run me' in text, text[:400]
