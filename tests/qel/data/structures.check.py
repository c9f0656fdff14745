# The tables CREATE ... FROM made, as outside readers see them.
import dbfread


def fields(name):
    return [(f.name, f.type, f.length, f.decimal_count) for f in dbfread.DBF(name + ".dbf").fields]


assert fields("s0") == [("FIELD_NAME", "C", 10, 0), ("FIELD_TYPE", "C", 1, 0), ("FIELD_LEN", "N", 3, 0),
                        ("FIELD_DEC", "N", 3, 0), ("FIELD_IDX", "C", 1, 0)], fields("s0")
assert fields("towns") == [("CITY", "C", 12, 0), ("PLZ", "N", 5, 0), ("CODE", "C", 2, 0)], fields("towns")
assert fields("named") == [("TOWN_NAME", "C", 20, 0), ("PRICE", "N", 8, 2), ("SEEN", "D", 8, 0),
                           ("NOTE", "M", 10, 0)], fields("named")
