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
# The mark "not known to agree with its table" and the change counter live in
# header bytes outside readers pass over: clear after a close, and a file
# with the mark set still reads as before.
for name, at in (("people.mdx", 48), ("agex.ndx", 248)):
    data = bytearray(open(name, "rb").read())
    assert data[at] == 0 and data[at + 1] == 1, (name, data[at:at + 8])
    data[at] = 1
    open("marked-" + name, "wb").write(data)
assert keys("marked-people.mdx", "NAME") == names
assert keys("marked-agex.ndx") == ages
