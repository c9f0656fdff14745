# The rollback left the table and the memo file byte for byte as they were
# before beginTrans; the commit kept its one change; no journal is left.
import os
import dbfread
assert open('before_people.dbf', 'rb').read() == open('rolled_back.dbf', 'rb').read()
assert open('before_notes.dbt', 'rb').read() == open('mydata/notes.dbt', 'rb').read()
rows = [(r['NAME'], r['AGE']) for r in dbfread.DBF('mydata/people.dbf')]
assert rows == [('ANN', 31), ('BOB', 42), ('CID', 28)], rows
assert not [n for n in os.listdir('mydata') if '.jnl' in n.lower()]
