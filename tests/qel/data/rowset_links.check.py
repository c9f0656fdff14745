# The detail row appended under ANN holds ANN as an outside reader sees it.
import dbfread

rows = [(r["NAME"], r["ITEM"]) for r in dbfread.DBF("orders.dbf")]
assert rows == [("BOB", "pen"), ("ANN", "ink"), ("BOB", "cup"), ("ANN", "mug")], rows
