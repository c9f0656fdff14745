* A ComboBox fills its list from its dataSource text (the ListBox's
* keywords, with a comma list filled and all of an array's elements), keeps
* the text as it reads back, and raises the text's error before anything
* changes.
f = NEW Form()
f.cb = NEW ComboBox(f)
f.open()
f.cb.dataSource = "list a, b,,c"
? LISTCOUNT(f.cb), f.cb.dataSource
aNames = {"Cy", "Ann", "Bob"}
f.cb.dataSource = "array  aNames"
? LISTCOUNT(f.cb), f.cb.dataSource, f.cb.value
aBad = {"list", "FIL", "field", "structure x", "tables y", "arr aNames"}
FOR i = 1 TO ALEN(aBad)
   TRY
      f.cb.dataSource = aBad[i]
      ? aBad[i], "->", LISTCOUNT(f.cb)
   CATCH (Exception e)
      ? aBad[i], "->", e.code, LISTCOUNT(f.cb), f.cb.dataSource
   ENDTRY
NEXT
f.cb.dataSource = "structure"
? "structure without a table:", LISTCOUNT(f.cb)
f.cb.dataSource = "FILE"
? "FILE:", f.cb.dataSource
DECLARE big[9000]
big.fill("x")
f.cb.dataSource = "array big"
? "array of 9000:", LISTCOUNT(f.cb)
f.cb.dataSource = ""
? "empty:", LISTCOUNT(f.cb), f.cb.dataSource == ""
* A field source lists the rows and leaves the rowset where it was.
CREATE TABLE people (name CHAR(10))
USE people
APPEND BLANK
REPLACE name WITH "Zoe"
APPEND BLANK
REPLACE name WITH "Al"
GO 1
f.cb.dataSource = "field people->name"
? "field:", LISTCOUNT(f.cb), RECNO(), f.cb.dataSource
f.cb.dataSource = "structure"
? "structure:", LISTCOUNT(f.cb)
q = NEW Query("select * from people")
f.cb.dataSource = q.rowset.fields["NAME"]
? "object:", LISTCOUNT(f.cb), f.cb.dataSource.fieldName
TRY
   f.cb.dataSource = f
CATCH (Exception e)
   ? "a form:", e.code
ENDTRY
f.close()
q.active = .F.
USE
