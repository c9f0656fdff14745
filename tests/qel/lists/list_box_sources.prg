* A ListBox fills its rows from its dataSource text: the keyword by the
* abbreviation rule (blanks and case do not matter), an array's elements
* (at most 8100), the plain files of a mask in lower case, the current
* table's fields; texts that do not parse raise their error and keep the
* old rows.
f = NEW Form()
f.lb = NEW ListBox(f)
aNames = {"Cy", "ann", "Bob", "dora"}
f.lb.dataSource = "  arra   aNames  "
? f.lb.dataSource, LISTCOUNT(f.lb), f.lb.curSel, f.lb.value
f.open()
? LISTCOUNT(f.lb), f.lb.curSel, f.lb.value
* Sorted rows show in collation order; clearing sorted shows the order of
* insertion again without a refill.
f.lb.sorted = .T.
f.lb.curSel = 1
? f.lb.value
f.lb.sorted = .F.
? f.lb.value
* Texts that raise errors, one a row: the rows stay as they were.
aBad = {"arr aNames", "array", "field", "structure x", "LIST", "tables x", "colours red", "ARRAYS aNames", "array nothing"}
FOR i = 1 TO ALEN(aBad)
   TrySource(f.lb, aBad[i])
NEXT
? LISTCOUNT(f.lb)
* TABLES and LIST fill nothing.
TrySource(f.lb, "TABLES")
TrySource(f.lb, "LIST a, b")
* File names: plain files of the mask, lower-cased, never "." or ".."
* (sorted here, as the directory search has an order of its own).
f.lb.sorted = .T.
f.lb.dataSource = "FILE *.txq"
names = ""
FOR i = 1 TO LISTCOUNT(f.lb)
   f.lb.curSel = i
   names = names + f.lb.value + " "
NEXT
? LISTCOUNT(f.lb), names
f.lb.dataSource = "FILEMASK *.txt"
? LISTCOUNT(f.lb), f.lb.value
f.lb.dataSource = "filename"
dots = .F.
FOR i = 1 TO LISTCOUNT(f.lb)
   f.lb.curSel = i
   dots = dots .OR. LEFT(f.lb.value, 1) == "."
NEXT
? LISTCOUNT(f.lb) >= 3, dots
f.lb.sorted = .F.
* structure on an empty work area raises 34 and leaves the list empty.
TrySource(f.lb, "structure")
CREATE TABLE people (name CHAR(10), age NUMERIC(3, 0))
USE people
TrySource(f.lb, "Structure")
f.lb.curSel = 2
? f.lb.value
USE
* An array of 9000 elements shows 8100 rows.
DECLARE big[9000]
big.fill(7)
f.lb.dataSource = "array big"
? LISTCOUNT(f.lb)
* An empty text keeps the rows.
f.lb.dataSource = ""
? LISTCOUNT(f.lb), f.lb.dataSource == ""
f.close()

PROCEDURE TrySource(lb, text)
   TRY
      lb.dataSource = text
      ? text, "->", LISTCOUNT(lb)
   CATCH (Exception e)
      ? text, "->", e.code, e.message
   ENDTRY
RETURN
