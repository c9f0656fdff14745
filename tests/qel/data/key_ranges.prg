* SET KEY TO limits the controlling order to the keys of one value, of a
* range open at either end, with or without its ends, of LOW and HIGH; SEEK
* and every move keep inside it, a new order or CLOSE INDEXES ends it.
USE people EXCLUSIVE
APPEND BLANK
REPLACE name WITH "BEA", age WITH 35
INDEX ON age TAG age
INDEX ON name TAG name
TRY
   SET KEY TO 5
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
SET KEY TO "BOB"
Walk("BOB")
SET KEY TO "B"
Walk("B")
SET KEY TO RANGE "B", "C"
Walk("B to C")
? SEEK("ANN"), EOF(), SEEK("CID"), name
SET KEY TO RANGE , "BOB"
Walk("to BOB")
SET KEY TO RANGE "BOB"
Walk("from BOB")
SET KEY TO RANGE "ANN", "CID" EXCLUDE
Walk("exclude")
SET KEY TO LOW "BEA" HIGH "BOB"
Walk("low high")
SET KEY TO
Walk("none")
SET KEY TO RANGE "B", "C"
SET ORDER TO TAG age
Walk("new order")
SET KEY TO RANGE 30, 40
Walk("30 to 40")
INDEX ON name TAG dn DESCENDING
SET KEY TO RANGE "B", "C"
Walk("descending")
SET ORDER TO 0
TRY
   SET KEY TO "B"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
SELECT 2
USE crew EXCLUSIVE
INDEX ON name TAG name
SELECT 1
SET KEY TO "CID" IN crew
SELECT 2
Walk("in crew")
SELECT 1
SET KEY TO IN crew
SELECT 2
Walk("crew again")
USE
SELECT 1
USE

PROCEDURE Walk(label)
   GO TOP
   ? label + ":"
   DO WHILE .NOT. EOF()
      ?? " " + TRIM(name)
      SKIP
   ENDDO
RETURN
