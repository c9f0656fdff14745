# The name typed into the combo box reached record 1; record 2 kept its own.
from dbfread import DBF

rows = [r["NAME"] for r in DBF("people.dbf")]
assert rows == ["Zed", "Bob"], rows
