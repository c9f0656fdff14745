# The memos our engine wrote, read back by an outside reader.
import dbfread

rows = [(r["NAME"], r["NOTES"]) for r in dbfread.DBF("notes.dbf")]
assert rows[0] == ("ANN", "\r\n".join("line %d" % i for i in range(1, 11))), rows[0]
assert rows[1][0] == "BOB" and not rows[1][1], rows[1]
assert rows[2] == ("CID", "first second"), rows[2]
ten = "\r\n".join("line %d" % i for i in range(1, 11)).encode()
assert open("once.txt", "rb").read() == ten
assert open("twice.txt", "rb").read() == ten + ten
