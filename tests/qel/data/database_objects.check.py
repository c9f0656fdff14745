# copyTable wrote a table python3-dbfread reads as the original (then
# changed by executeSQL); emptyTable
# left the fields and no records.
import dbfread
rows = [(r['NAME'], r['AGE']) for r in dbfread.DBF('mydata/people2.dbf')]
assert rows == [('ANN', 62), ('BOB', 43), ('CID', 54)], rows  # executeSQL doubled two ages, added one to BOB's
empty = dbfread.DBF('mydata/people4.dbf')
assert [(f.name, f.type, f.length) for f in empty.fields] == [('NAME', 'C', 10), ('AGE', 'N', 3)]
assert len(list(empty)) == 0 and len(empty) == 0
