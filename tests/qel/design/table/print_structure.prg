* File > Print in the table designer prints the structure: the title at
* the top, the page at the bottom, a header of the columns after the
* field number and one line per field, widths and decimals right-aligned.
SET DESIGN ON
CREATE TABLE stock (item CHARACTER(12), price NUMERIC(9, 2), count NUMERIC(5, 0), added DATE)
USE stock
MODIFY STRUCTURE
? TESTUI("windows")
SET PRINTER TO structure.pdf
TESTUI("keys", "{CTRL-P}")
? TESTUI("status")
