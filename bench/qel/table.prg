* The table phase over 200k records of a three-field table, each part timed
* on its own: APPEND BLANK with the REPLACE of the three fields, a GO TOP /
* SKIP scan, INDEX ON the 20-character field, 100k SEEKs (keys made before
* the clock starts), COUNT FOR, SUM, LOCATE, REPLACE ALL of one field,
* DELETE FOR half, RECALL ALL, DELETE FOR half again with PACK, COPY TO and
* SORT TO on the 20-character field, and INDEX ON that field over the same
* records the sort read (after the PACK), so that the two compare like with
* like. Prints the answers (a check that every part did its work) and the
* milliseconds of each part.
SET TALK OFF
SET SAFETY OFF
FOR k = 1 TO 3
   f = "tphase" + IIF(k = 1, "", STR(k, 1)) + ".dbf"
   IF FILE(f)
      ERASE (f)
   ENDIF
NEXT
IF FILE("tphase.mdx")
   ERASE tphase.mdx
ENDIF
CREATE TABLE tphase (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2))
USE tphase EXCLUSIVE
DECLARE keys[100000]
FOR i = 1 TO 100000
   keys[i] = "ITEM" + STR((i * 13) % 200000, 10)
NEXT
t0 = SECONDS()
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM" + STR((i * 7919) % 200000, 10), qty WITH i, price WITH 1.25
NEXT
t1 = SECONDS()
s = 0
GO TOP
DO WHILE .NOT. EOF()
   s = s + qty
   SKIP
ENDDO
t2 = SECONDS()
INDEX ON name TAG name
t3 = SECONDS()
found = 0
FOR i = 1 TO 100000
   SEEK keys[i]
   IF FOUND()
      found = found + 1
   ENDIF
NEXT
t4 = SECONDS()
SET ORDER TO
COUNT FOR qty > 100000 TO counted
t5 = SECONDS()
SUM qty TO total
t6 = SECONDS()
LOCATE FOR qty = 150000
located = RECNO()
t7 = SECONDS()
REPLACE ALL price WITH price + 1
t8 = SECONDS()
DELETE FOR qty > 100000
t9 = SECONDS()
RECALL ALL
t10 = SECONDS()
DELETE FOR qty > 100000
PACK
t11 = SECONDS()
COPY TO tphase2
t12 = SECONDS()
SORT TO tphase3 ON name
t13 = SECONDS()
INDEX ON name TAG sorted
t14 = SECONDS()
SET ORDER TO
packed = RECCOUNT()
GO TOP
? s, found, counted, total, located, packed, price
? "append", Ms(t0, t1), "scan", Ms(t1, t2), "index", Ms(t2, t3), "seek", Ms(t3, t4)
? "count", Ms(t4, t5), "sum", Ms(t5, t6), "locate", Ms(t6, t7), "replace", Ms(t7, t8)
? "delete", Ms(t8, t9), "recall", Ms(t9, t10), "delete+pack", Ms(t10, t11)
? "copy", Ms(t11, t12), "sort", Ms(t12, t13), "index_same", Ms(t13, t14)
USE
ERASE tphase.dbf
ERASE tphase.mdx
ERASE tphase2.dbf
ERASE tphase3.dbf

FUNCTION Ms(a, b)
RETURN LTRIM(STR(ROUND((b - a) * 1000, 0)))
