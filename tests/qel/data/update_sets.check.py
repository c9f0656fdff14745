# The tables the update sets wrote, as outside readers see them.
import dbfread


def rows(name):
    t = dbfread.DBF(name + ".dbf")
    return [(f.name, f.type, f.length) for f in t.fields], [tuple(r.values()) for r in t]


people = [("ANN", 31), ("BOB", 42), ("CID", 27)]
assert rows("kept") == ([("NAME", "C", 10), ("AGE", "N", 3)], people * 2), rows("kept")
assert rows("twice") == ([("NAME", "C", 10), ("AGE", "N", 3)], [("ANN", 31), ("CID", 27)]), rows("twice")
assert rows("ages")[1] == [(31, ""), (42, ""), (27, "")], rows("ages")
# The tables of what was set aside keep the layout they came from.
assert rows("kv") == ([("NAME", "C", 10), ("AGE", "N", 3)], [("ANN", 31)]), rows("kv")
assert rows("probs") == ([("NAME", "C", 10), ("AGE", "N", 3)], [("EVE", 123)]), rows("probs")
assert rows("was") == ([("NAME", "C", 10), ("AGE", "C", 2)], [("BOB", "42")]), rows("was")
assert rows("gone") == ([("NAME", "C", 10), ("AGE", "C", 2)], [("BOB", "43")]), rows("gone")
