* The Image's sources: "file" and a name without extension loads the BMP
* and reads back as FILENAME and the full name; a keyword that is not one
* of the four raises 97 with it; a missing file raises 2 and a file that is
* no picture 188, each with the full name, and the picture and dataSource
* before stay; "" removes the picture; a Field object reads back as itself;
* a character field is no picture's field (163, no picture, no link); a
* bitmap resource shows with the format 3.
SET SAFETY OFF
f = NEW Form()
f.metric = 6
i = NEW Image(f)
? i.className, i.alignment, i.enabled, "[" + i.dataSource + "]", i.width, i.height, i.borderStyle
i.dataSource = "file  logo"
? Shown(i.dataSource)
Attempt("i.dataSource = 'fil x'")
Attempt("i.dataSource = 'filename nosuch.png'")
Attempt("i.dataSource = 'filename notes.png'")
? Shown(i.dataSource)
i.dataSource = "  filenam   logo.png  "
? Shown(i.dataSource)
i.dataSource = ""
? "[" + i.dataSource + "]"
i.dataSource = "resource #801"
? i.dataSource
* Fields.
CREATE TABLE pics (id NUMERIC(3), pic BLOB(10,2), label CHAR(10))
q = NEW Query("select * from pics")
r = q.rowset
FOR n = 1 TO 2
   r.beginAppend()
   r.fields["id"].value = n
   r.fields["label"].value = "row" + LTRIM(STR(n))
   r.fields["pic"].replaceFromFile(IIF(n = 1, "logo.bmp", "big.png"))
   r.save()
NEXT
r.first()
i.dataSource = r.fields["pic"]
? i.dataSource == r.fields["pic"]
Attempt("i.dataSource = r.fields['label']")
? "[" + i.dataSource + "]"
f.release()

* The work folder of a full name as <work>.
FUNCTION Shown(cText)
   LOCAL nAt
   nAt = RAT("\", cText)
   IF nAt = 0
      RETURN cText
   ENDIF
   RETURN LEFT(cText, AT(":\", cText) - 2) + "<work>" + SUBSTR(cText, nAt)

PROCEDURE Attempt(cCode)
   PRIVATE cRun
   cRun = cCode
   TRY
      &cRun
      ? cCode, "accepted"
   CATCH (Exception e)
      ? cCode, e.code, Shown(e.message)
   ENDTRY
RETURN
