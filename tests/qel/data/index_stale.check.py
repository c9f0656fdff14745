# The rebuilt production tag NAME and agex.ndx hold the keys of the three
# records the table has, read through an outside index reader.
from index_reader import keys

names = keys("people.mdx", "NAME")
assert [(k.rstrip(), r) for k, r in names] == [("ANN", "1"), ("BOB", "2"), ("CID", "3")], names
ages = keys("agex.ndx")
assert [(float(k), r) for k, r in ages] == [(27.0, "3"), (31.0, "1"), (42.0, "2")], ages
