# The tables the editing program leaves: crew has its second record marked
# deleted (its first byte "*") and the number that did not fit stored as the
# field's asterisks; people is packed to three records.
import dbfread

raw = open("crew.dbf", "rb").read()
header_size = int.from_bytes(raw[8:10], "little")
record_size = int.from_bytes(raw[10:12], "little")
marks = [chr(raw[header_size + i * record_size]) for i in range(3)]
assert marks == [" ", "*", " "], marks
assert raw[header_size + 11:header_size + 14] == b"***", raw[header_size:header_size + 14]

rows = [(r["NAME"], r["AGE"]) for r in dbfread.DBF("people.dbf")]
assert rows == [("ANN", 32), ("BOB", 43), ("EVE", 50)], rows
assert int.from_bytes(open("people.dbf", "rb").read(8)[4:8], "little") == 3
