# The table ALTER TABLE rewrote, as an outside reader sees it.
import dbfread

people = dbfread.DBF("people.dbf")
assert [(f.name, f.type, f.length) for f in people.fields] == [("NAME", "C", 10), ("EMAIL", "C", 20), ("BORN", "D", 8)], people.fields
assert [(r["NAME"], r["EMAIL"], r["BORN"]) for r in people] == [("ANN", "ann@x", None), ("BOB", "", None), ("CID", "", None)]
