* LIST of the five-field table of 200k records (made as bench/qel/dbf.prg
* makes it) TO PRINTER on the character printer, console off, in lines per
* second, beside its anchor: the same LIST TO FILE, which writes the lines
* raw into a file.
SET SAFETY OFF
CREATE TABLE listbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE listbench EXCLUSIVE
d = DATE()
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM", qty WITH i, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
_PDRIVER = "ASCII"
SET PRINTER TO listbench.prn
SET CONSOLE OFF
t0 = SECONDS()
LIST TO PRINTER
CLOSE PRINTER
t1 = SECONDS()
LIST TO FILE listbench.txt
t2 = SECONDS()
SET CONSOLE ON
h = FOPEN("listbench.prn")
size = FSEEK(h, 0, 2)
FCLOSE(h)
? "printer lines/s", INT(200000 / MAX(t1 - t0, 0.001)), "bytes/line", INT(size / 200000), ;
  "anchor lines/s", INT(200000 / MAX(t2 - t1, 0.001))
USE
ERASE listbench.dbf
ERASE listbench.prn
ERASE listbench.txt
