# The tables and text files the transfer commands wrote, as outside readers see them.
import dbfread


def rows(name, *fields):
    return [tuple(r[f] for f in fields) for r in dbfread.DBF(name)]


def layout(name):
    return [(f.name, f.type, f.length, f.decimal_count) for f in dbfread.DBF(name).fields]


people = [("ANN", 31), ("BOB", 42), ("CID", 27)]
assert rows("people2.dbf", "NAME", "AGE") == people
assert rows("one.dbf", "NAME", "AGE") == [("CID", 27)]
assert layout("swapped.dbf") == [("AGE", "N", 3, 0), ("NAME", "C", 10, 0)]
assert rows("swapped.dbf", "AGE", "NAME") == [(31, "ANN"), (42, "BOB")]
assert rows("byage.dbf", "NAME") == [("CID",), ("ANN",), ("BOB",)]
assert rows("byname.dbf", "NAME") == [("CID",), ("BOB",), ("ANN",)]
assert layout("empty.dbf") == [("NAME", "C", 10, 0), ("AGE", "N", 3, 0)]
assert layout("p3.dbf") == [("NAME", "C", 10, 0), ("AGE", "N", 3, 0)]
assert layout("s.dbf") == [("FIELD_NAME", "C", 10, 0), ("FIELD_TYPE", "C", 1, 0), ("FIELD_LEN", "N", 3, 0),
                           ("FIELD_DEC", "N", 3, 0), ("FIELD_IDX", "C", 1, 0)]
assert rows("s.dbf", "FIELD_NAME", "FIELD_TYPE", "FIELD_LEN", "FIELD_DEC", "FIELD_IDX") == [
    ("NAME", "C", 10, 0, "N"), ("AGE", "N", 3, 0, "N")]
assert rows("empty.dbf", "NAME", "AGE") == people + [("CID", 27)]
import datetime
assert rows("mixed.dbf", "AGE", "NAME", "BORN") == [(31.0, "ANN", datetime.date(1990, 7, 14)), (42.0, "BOB", None),
                                                    (27.0, "CID", None)]
assert open("mixed.csv", "rb").read() == b'31.0,"ANN",19900714\r\n42.0,"BOB",\r\n27.0,"CID",\r\n'
assert open("mixed.txt", "rb").read() == b" 31.0ANN 19900714\r\n 42.0BOB         \r\n 27.0CID         \r\n"
assert open("people.txt", "rb").read() == b"ANN        31\r\nBOB        42\r\nCID        27\r\n"
assert open("people.csv", "rb").read() == b'"ANN",31\r\n"BOB",42\r\n"CID",27\r\n'
assert open("semi.csv", "rb").read() == b"#BOB#,42\r\n#CID#,27\r\n"
