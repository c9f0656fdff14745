* REPORT FORM prints and totals the long and double fields of a level-7
* table (a .db table's numbers copied into a DBF become such doubles) and
* prints its time stamps. stock.frm: columns name (5), qty (8, totalled),
* price (10, 2 decimals, totalled) and seen (17); title "Stock".
SET TALK OFF
SET DATE TO "02/29/2024"
CREATE sx STRUCTURE EXTENDED
USE sx
APPEND BLANK
REPLACE field_name WITH "NAME", field_type WITH "C", field_len WITH 4
APPEND BLANK
REPLACE field_name WITH "QTY", field_type WITH "I", field_len WITH 4
APPEND BLANK
REPLACE field_name WITH "PRICE", field_type WITH "O", field_len WITH 8
APPEND BLANK
REPLACE field_name WITH "SEEN", field_type WITH "@", field_len WITH 8
CREATE stock FROM sx
APPEND BLANK
REPLACE name WITH "nut", qty WITH 120000, price WITH 0.35
APPEND BLANK
REPLACE name WITH "bolt", qty WITH -3, price WITH 1234.5
USE
UPDATE stock SET seen = '2024-02-29 13:45:06' WHERE name = 'nut'
USE stock
REPORT FORM stock PLAIN
