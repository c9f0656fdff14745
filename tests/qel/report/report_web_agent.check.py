# The agent's page is the file outputFilename names: the page alone, with
# the row the report walked, and no content type before it.
page = open('agent.htm', encoding='latin-1').read()
assert page.startswith('<html>\n<head>\n<title>\nReport\n</title>'), page[:80]
assert 'Row 7' in page and page.rstrip().endswith('</html>'), page[-80:]
assert 'Content-type' not in page
