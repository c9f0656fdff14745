* A new label design starts on the stock the LabelType setting names: one
* stream frame per label of the page, the detail band beginning a new frame
* for every row. A field of a dropped table placed with the field palette
* goes into the label without a heading; the saved labels run, one row a
* label.
SET DESIGN ON
SET SAFETY OFF
CREATE TABLE names (name CHAR(12))
USE names
FOR i = 1 TO 3
   APPEND BLANK
   REPLACE name WITH "Name " + LTRIM(STR(i))
NEXT
USE
CREATE LABEL tags
r = TESTUI("reportdesigner", "report")
p = r.PageTemplate1
n = 0
e = r.elements
DECLARE frames[2]
FOR i = 1 TO e.size
   IF e[i].className == "STREAMFRAME"
      n = n + 1
      IF n <= 2
         frames[n] = e[i]
      ENDIF
   ENDIF
NEXT
? "frames:", n, r.StreamSource1.detailBand.beginNewFrame
f1 = frames[1]
f2 = frames[2]
? "first:", f1.left, f1.top, f1.width, f1.height
? "second:", f2.left, f2.top, f1.streamSource == r.StreamSource1
TESTUI("dropfiles", "active", "names.dbf")
? "tool:", TESTUI("reportdesigner", "tool", "NAME")
DECLARE v[4]
ViewRect(f1, v)
TESTUI("click", "active", v[1] + 5, v[2] + 5)
t = TESTUI("reportdesigner", "first")
? t.name, t.parent == r.StreamSource1.detailBand, TESTUI("reportdesigner", "heading", t) == NULL
TESTUI("command", 2018)
? TESTUI("reportdesigner", "modified"), FILE("tags.lab")
TESTUI("command", 2029)
SET PROCEDURE TO tags.lab ADDITIVE
q = NEW tagsReport()
q.output = 4
q.outputFilename = "tags.htm"
? q.render()
h = NEW File()
h.open("tags.htm")
DO WHILE .NOT. h.eof()
   s = h.gets()
   IF "Name " $ s
      ? SUBSTR(s, AT("Name ", s), 6)
   ENDIF
ENDDO
h.close()
q.release()
CLOSE PROCEDURE tags.lab

* The view rectangle of an object, in pixels.
PROCEDURE ViewRect(o, v)
   LOCAL s
   s = TESTUI("reportdesigner", "view", o)
   v[1] = VAL(s)
   s = SUBSTR(s, AT(" ", s) + 1)
   v[2] = VAL(s)
RETURN
