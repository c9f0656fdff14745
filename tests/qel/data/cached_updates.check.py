# The cache kept the table file as it was until the apply; the refused
# apply left it byte for byte as the applied one; what was applied is read
# by an outside reader; no journal is left.
import os
import dbfread
assert open('applied_people.dbf', 'rb').read() == open('refused_people.dbf', 'rb').read()
rows = [(r['NAME'], r['AGE']) for r in dbfread.DBF('mydata/people.dbf')]
assert rows == [('ANN', 11), ('CID', 33), ('FAY', 60)], rows
deleted = [(r['NAME']) for r in dbfread.DBF('mydata/people.dbf', load=True).deleted]
assert deleted == ['BOB'], deleted
notes = [r['NOTES'] for r in dbfread.DBF('mydata/notes.dbf')]
assert notes[0] == 'cached memo', notes
assert not [n for n in os.listdir('mydata') if '.jnl' in n.lower()]
