# The tables TOTAL wrote, as outside readers see them.
import dbfread

raw = [(r["REGION"], r["AMOUNT"], r["QTY"], r["NOTE"]) for r in dbfread.DBF("bysum.dbf", raw=True)]
assert raw == [(b"EAST ", b" 14.75", b"  3", b"first "), (b"WEST ", b"******", b"***", b"big   "),
               (b"EAST ", b"  1.00", b"  1", b"again ")], raw
assert [(r["REGION"], r["AMOUNT"], r["QTY"]) for r in dbfread.DBF("qtys.dbf")] == [
    ("EAST", 10.5, 3), ("WEST", 0.01, 995), ("EAST", 1.0, 1)]
assert [f.name for f in dbfread.DBF("qtys.dbf").fields] == ["REGION", "AMOUNT", "QTY", "NOTE"]
calc = dbfread.DBF("calc2.dbf")
assert [(f.name, f.type, f.length, f.decimal_count) for f in calc.fields] == [
    ("REGION", "C", 5, 0), ("QTY", "N", 3, 0), ("TWICE", "N", 20, 2), ("TAG", "C", 6, 0)], calc.fields
assert [tuple(r.values()) for r in calc] == [("EAST", 2, 29.5, "rEAST"), ("WEST", 9, 2000.0, "rWEST"),
                                            ("EAST", 1, 2.0, "rEAST")]
