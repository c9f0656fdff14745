* LIST of the five-field table of 200k records (made as bench/qel/dbf.prg
* makes it) TO PRINTER on the PDF printer, console off: the lines per second
* the printer lays out into the PDF, and the PDF's bytes a line.
SET SAFETY OFF
CREATE TABLE listbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE listbench EXCLUSIVE
d = DATE()
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM", qty WITH i, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
SET PRINTER TO listbench.pdf
SET CONSOLE OFF
t0 = SECONDS()
LIST TO PRINTER
CLOSE PRINTER
t1 = SECONDS()
SET CONSOLE ON
h = FOPEN("listbench.pdf")
size = FSEEK(h, 0, 2)
FCLOSE(h)
? "lines/s", INT(200000 / MAX(t1 - t0, 0.001)), "bytes/line", INT(size / 200000)
USE
ERASE listbench.dbf
ERASE listbench.pdf
