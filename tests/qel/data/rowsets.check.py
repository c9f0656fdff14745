# The row the program appended through the rowset's fields is in the table,
# after the three it started with; the abandoned one is not.
import dbfread
rows = [(r['NAME'], r['AGE']) for r in dbfread.DBF('people.dbf')]
assert rows == [('ANN', 31), ('BOB', 42), ('CID', 27), ('EVE', 55)], rows
