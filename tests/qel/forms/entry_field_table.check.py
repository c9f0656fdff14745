# The record the entry fields wrote, as an outside reader sees it.
import dbfread

people = dbfread.DBF("people.dbf")
assert [(r["NAME"], r["QTY"]) for r in people] == [("Ann", 12.5)], list(people)
