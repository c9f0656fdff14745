* The data module expert over a small table: CREATE DATAMODULE ... EXPERT
* writes the module (Design hands it to the data module designer program,
* which is not installed here: a box says so), a DataModRef to the written
* file opens its query, and its first row is the table's. Run (2012) writes
* and loads the module; the choice page's expert button finishes at once;
* the blank choice and a module without the expert go to the designer
* program too; Cancel writes nothing.
SET SAFETY OFF
CREATE TABLE cust (name CHAR(20), city CHAR(15))
USE cust EXCLUSIVE
FOR i = 1 TO 3
   APPEND BLANK
   REPLACE name WITH "Customer " + LTRIM(STR(i)), city WITH "City " + LTRIM(STR(i))
NEXT
GO TOP
first = TRIM(name)
USE
SET DESIGN ON
CREATE DATAMODULE custmod EXPERT
? FILE("custmod.dmd")
h = FOPEN("custmod.dmd")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF UPPER(LEFT(s, 5)) == "CLASS" .OR. "CUST1" $ s
      ? s
   ENDIF
ENDDO
FCLOSE(h)
r = new DataModRef()
r.filename = "custmod.dmd"
r.active = .T.
? TRIM(r.ref.CUST1.rowset.fields["NAME"].value) == first, r.ref.CUST1.rowset.fields["CITY"].value
r.active = .F.

CREATE DATAMODULE runmod EXPERT
r = new DataModRef()
r.filename = "runmod.dmd"
r.active = .T.
? FILE("runmod.dmd"), r.ref.CUST1.rowset.count()
r.active = .F.
CREATE DATAMODULE emptymod EXPERT PROMPT
? FILE("emptymod.dmd")
CREATE DATAMODULE nothing EXPERT
? FILE("nothing.dmd")
TRY
   CREATE DATAMODULE blankmod EXPERT PROMPT
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   CREATE DATAMODULE plain
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
