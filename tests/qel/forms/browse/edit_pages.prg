* An edit form of more fields than its height holds pages them: the fields
* that do not fit go to further pages, and a TabBox of page 0 names the
* pages and switches them.
s = "CREATE TABLE wide ("
FOR i = 1 TO 40
   s = s + IIF(i > 1, ", ", "") + "f" + LTRIM(STR(i)) + " CHAR(8)"
NEXT
s = s + ")"
&s
USE wide
APPEND BLANK
REPLACE f1 WITH "one", f40 WITH "forty"
EDIT COLUMNAR
f = TESTUI("focus").form
? f.pageNo, f.height
c = f.first
pages = 0
DO WHILE .T.
   IF c.className == "TABBOX"
      tabs = c
      ? c.className, c.pageNo, c.dataSource
   ENDIF
   IF TYPE("c.dataLink") == "O"
      pages = MAX(pages, c.pageNo)
      IF "," + TRIM(c.dataLink.fieldName) + "," $ ",F1,F40,"
         ? c.dataLink.fieldName, c.pageNo, c.top, c.value
      ENDIF
   ENDIF
   c = c.before
   IF c == f.first
      EXIT
   ENDIF
ENDDO
? pages
tabs.curSel = 4
? tabs.curSel
tabs.onSelChange()
? f.pageNo
f.close()
USE
