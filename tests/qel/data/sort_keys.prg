* SORT TO orders by every kind of key as a comparison of the values would:
* numbers by value (negatives and fractions, a blank as zero, zero of
* either sign alike), dates, logicals (blank, false, true), texts in the
* table's collation or without case (/C), each key ascending or (/D)
* descending; records with equal keys keep the table's order.
SET TALK OFF
CREATE TABLE sk (name CHAR(6), qty NUMERIC(7,2), born DATE, ok BOOLEAN)
USE sk
Put("pear", 2.5, {05/01/2001}, .T.)
Put("Apple", -3, {12/31/1999}, .F.)
Put("apple", 10, {05/01/2001}, .T.)
Put("fig", -0.25, {01/02/2010}, .F.)
Put("Pear", 2.5, {12/31/1999}, .T.)
Put("date", -0, {05/01/2001}, .F.)
APPEND BLANK
REPLACE name WITH "kiwi"
Put("fig", -0.25, {05/01/2001}, .T.)
SORT TO s1 ON qty
SORT TO s2 ON qty /D, name
SORT TO s3 ON born, ok /D
SORT TO s4 ON ok, name /D
SORT TO s5 ON name /C
SORT TO s6 ON name
FOR i = 1 TO 6
   USE ("s" + STR(i, 1))
   line = "s" + STR(i, 1) + ":"
   SCAN
      line = line + " " + TRIM(name)
   ENDSCAN
   ? line
NEXT
USE

PROCEDURE Put(n, q, b, o)
APPEND BLANK
REPLACE name WITH n, qty WITH q, born WITH b, ok WITH o
