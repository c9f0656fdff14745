# The tables the update sets wrote, as outside readers see them.
import dbfread


def rows(name):
    t = dbfread.DBF(name + ".dbf")
    return [(f.name, f.type, f.length) for f in t.fields], [tuple(r.values()) for r in t]


people = [("ANN", 31), ("BOB", 42), ("CID", 27)]
assert rows("kept") == ([("NAME", "C", 10), ("AGE", "N", 3)], people * 2), rows("kept")
assert rows("twice") == ([("NAME", "C", 10), ("AGE", "N", 3)], [("ANN", 31), ("CID", 27)]), rows("twice")
assert rows("ages")[1] == [(31, ""), (42, ""), (27, "")], rows("ages")
