* CREATE VIEW ... FROM ENVIRONMENT saves the open tables, their order,
* relations, filters and SET FIELDS list into a view file; SET VIEW TO
* restores them, runs a query program, or opens another file as the only
* table; damaged view files are refused with their path.
SELECT 2
USE orders EXCLUSIVE
INDEX ON name TAG name
COPY TO items
USE items EXCLUSIVE
INDEX ON name TAG name
USE
SELECT 2
USE orders ORDER name
SELECT 3
USE items ORDER name
SELECT 1
USE people
SET RELATION TO name INTO orders, name INTO items
SET FILTER TO age > 30
SELECT 2
CREATE VIEW env FROM ENVIRONMENT
? "the view file:"
?? Bytes(ReadFile("env.vue"))
CLOSE DATABASES
? "after CLOSE DATABASES:", ALIAS(), ALIAS(1), ALIAS(2)
SET VIEW TO env
? "restored:", ALIAS(), ALIAS(1), ALIAS(3)
? RELATION(1, 1), TARGET(1, 1), "|", RELATION(2, 1), TARGET(2, 1), "|", ORDER(2), ORDER(3)
SELECT 1
COUNT TO n
? "filter age > 30:", n
GO TOP
? name, orders->item, items->item
? "a SET FIELDS list:"
SET FIELDS TO name, orders->item
CREATE VIEW fields FROM ENVIRONMENT
t = ReadFile("fields.vue")
? ASC(SUBSTR(t, 11, 1)), AT("PEOPLE->NAME, ORDERS->ITEM", t) > 0
SET FIELDS TO
CLEAR FIELDS
CREATE VIEW nofields FROM ENVIRONMENT
? ASC(SUBSTR(ReadFile("nofields.vue"), 11, 1))
? "a key range:"
CLOSE DATABASES
USE orders ORDER name
SET KEY TO "B"
CREATE VIEW keyed FROM ENVIRONMENT
CLOSE DATABASES
SET VIEW TO keyed
COUNT TO n
? n, ORDER(), RIGHT(ReadFile("keyed.vue"), 13) == Word16(0) + Word16(3) + ["B"] + Word16(3) + ["B"] + CHR(26)
? "a table as the view:"
SET VIEW TO orders.dbf
? ALIAS(), ALIAS(1), ALIAS(2)
? "a query program:"
WriteFile("setup.qbe", "USE people" + CHR(13) + CHR(10) + "? 'query program', ALIAS()" + CHR(13) + CHR(10))
SET VIEW TO setup
TRY
   SET VIEW TO nosuch.qbe
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? "damaged views:"
t = ReadFile("env.vue")
Damaged("short.vue", LEFT(t, 23))
Damaged("mark.vue", CHR(2) + SUBSTR(t, 2))
Damaged("none.vue", LEFT(t, 4) + CHR(0) + CHR(0) + SUBSTR(t, 7))
Damaged("cut.vue", LEFT(t, 40))
Damaged("two.vue", LEFT(t, 24) + CHR(0) + CHR(0) + "people; ERASE env.vue" + CHR(0) + SUBSTR(t, 45))
? FILE("env.vue")
? "a view whose table is gone:"
CLOSE DATABASES
COPY FILE people.dbf TO gone.dbf
USE gone
CREATE VIEW gone FROM ENVIRONMENT
CLOSE DATABASES
ERASE gone.dbf
Damaged("gone.vue", ReadFile("gone.vue"))

PROCEDURE Damaged(name, bytes)
   WriteFile(name, bytes)
   TRY
      SET VIEW TO (name)
   CATCH (Exception e)
      ? name, e.code, LEFT(e.message, AT(":", e.message)), SUBSTR(e.message, RAT("\", e.message) + 1)
   ENDTRY
RETURN

FUNCTION Word16(n)
RETURN CHR(n % 256) + CHR(INT(n / 256) % 256)

* The bytes of a file: printable ones as they are, others by their code.
FUNCTION Bytes(t)
   LOCAL i, c, out
   out = ""
   FOR i = 1 TO LEN(t)
      c = SUBSTR(t, i, 1)
      out = out + IIF(ASC(c) >= 32 .AND. ASC(c) < 127, c, "<" + LTRIM(STR(ASC(c))) + ">")
   NEXT
RETURN out

PROCEDURE WriteFile(name, bytes)
   LOCAL h
   h = FCREATE(name)
   FWRITE(h, bytes)
   FCLOSE(h)
RETURN

FUNCTION ReadFile(name)
   LOCAL h, t
   h = FOPEN(name)
   t = FREAD(h, 8192)
   FCLOSE(h)
RETURN t
