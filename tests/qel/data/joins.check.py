# The tables JOIN wrote, as outside readers see them.
import dbfread


def table(name):
    t = dbfread.DBF(name + ".dbf")
    return [(f.name, f.type, f.length) for f in t.fields], [tuple(r.values()) for r in t]


assert table("owners") == (
    [("NAME", "C", 10), ("AGE", "N", 3), ("OWNER", "C", 10), ("PET", "C", 8), ("LEGS", "N", 2)],
    [("ANN", 31, "ANN", "PARROT", 2), ("BOB", 42, "BOB", "DOG", 4), ("BOB", 42, "BOB", "CAT", 4)]), table("owners")
assert table("legs") == ([("NAME", "C", 10), ("PET", "C", 8), ("LEGS", "N", 2)],
                         [("BOB", "DOG", 4), ("BOB", "PARROT", 2), ("BOB", "CAT", 4)]), table("legs")
assert table("nobody") == ([("NAME", "C", 10)], []), table("nobody")
assert [tuple(r.values()) for r in dbfread.DBF("stock.dbf")] == [("APPLE", 2, 2), ("KIWI", 5, None), ("PEAR", 1, 1)]
