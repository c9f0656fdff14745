* SET FILTER TO FILE sets the filter written by a query condition file:
* its conditions joined as the file says, fields checked first; damaged
* files are refused with their path, and SET FIELDS comes back on every way.
USE people
WriteFile("old.qry", CHR(3) + "1" + Condition("age", 10, "30", 0))
SET FILTER TO FILE old
COUNT TO n
? "AGE>30:", n
WriteFile("two.qry", CHR(3) + "2" + Condition("age", 10, "30", 0x41) + Condition("name", 2, "'B'", 0x10))
SET FILTER TO FILE two.qry
LIST name
WriteFile("none.qry", CHR(3) + "0")
SET FILTER TO FILE none
COUNT TO n
? "no conditions:", n
SET FIELDS TO name
SET FIELDS ON
WriteFile("city.qry", CHR(3) + "1" + Condition("city", 0, "'X'", 0))
Refused("city.qry")
Refused("cut.qry", CHR(3) + "1" + LEFT(Condition("age", 0, "1", 0), 6))
Refused("mark.qry", CHR(2) + "0")
? "SET FIELDS:", SET("FIELDS")

PROCEDURE Refused(name, bytes)
   IF PCOUNT() > 1
      WriteFile(name, bytes)
   ENDIF
   TRY
      SET FILTER TO FILE (name)
   CATCH (Exception e)
      ? name, e.code, IIF("\" $ e.message, LEFT(e.message, AT(":", e.message)) + " " + ;
         SUBSTR(e.message, RAT("\", e.message) + 1), e.message)
   ENDTRY
RETURN

* A condition: two unused bytes, the field, the comparison code, an unused
* byte, the value, the grouping and connector code.
FUNCTION Condition(field, code, value, connector)
RETURN CHR(0) + CHR(0) + field + CHR(0) + CHR(code) + CHR(0) + value + CHR(0) + CHR(connector)

PROCEDURE WriteFile(name, bytes)
   LOCAL h
   h = FCREATE(name)
   FWRITE(h, bytes)
   FCLOSE(h)
RETURN
