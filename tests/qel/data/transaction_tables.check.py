# The rollback brought the dropped memo file back byte for byte; after the
# commit only the renamed table is left, readable, and nothing of the
# transaction stays behind.
import os
import dbfread
assert open('before_notes.dbt', 'rb').read() == open('restored_notes.dbt', 'rb').read()
rows = [(r['NAME'], r['AGE']) for r in dbfread.DBF('mydata/folks.dbf')]
assert rows == [('ANN', 31), ('BOB', 42), ('CID', 27)], rows
assert sorted(os.listdir('mydata')) == ['folks.dbf'], os.listdir('mydata')
