# An outside index reader (the Perl XBase modules) lists the keys of the
# production tag NAME and of agex.ndx in order with their record numbers;
# dbfread still reads the table beside its production index.
import dbfread
from index_reader import keys

names = keys("people.mdx", "NAME")
assert [(k.rstrip(), r) for k, r in names] == [("ANN", "1"), ("BOB", "2"), ("CID", "3")], names
ages = keys("agex.ndx")
assert [(float(k), r) for k, r in ages] == [(27.0, "3"), (31.0, "1"), (42.0, "2")], ages
assert open("people.dbf", "rb").read()[28] == 1
rows = [(r["NAME"], r["AGE"]) for r in dbfread.DBF("people.dbf")]
assert rows == [("ANN", 31), ("BOB", 42), ("CID", 27)], rows
