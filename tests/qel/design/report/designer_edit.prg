* A new report designed with the mouse and the keys: a text and a line
* placed, the text moved and sized (a move waits 201 ms after the press),
* both steps undone, saved as sales.rep; the saved file compiles, runs to
* an HTML page and, opened again, shows the same objects.
SET DESIGN ON
SET SAFETY OFF
CREATE REPORT
? TESTUI("reportdesigner", "caption")
r = TESTUI("reportdesigner", "report")
f = r.PageTemplate1.StreamFrame1
? r.StreamSource1.className, f.left, f.top, f.streamSource == r.StreamSource1
? "pane:", TESTUI("reportdesigner", "pane", 30004), TESTUI("reportdesigner", "pane", 30007)
* A text placed in the frame goes into the detail band.
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
d = r.StreamSource1.detailBand
? t.parent == d, t.left, t.top, TESTUI("reportdesigner", "selected")
? "pane:", TESTUI("reportdesigner", "pane", 30004), TESTUI("reportdesigner", "pane", 30001)
t.text = "Hello report"
t.width = 2000
DECLARE v[4]
ViewRect(t, v)
? v[1], v[2], v[3], v[4]
cx = INT((v[1] + v[3]) / 2)
cy = INT((v[2] + v[4]) / 2)
* A press and a move before 201 ms have passed moves nothing.
TESTUI("down", "active", cx, cy)
TESTUI("move", "active", cx + 30, cy + 10)
TESTUI("up", "active", cx + 30, cy + 10)
? "quick:", t.left, t.top, TESTUI("reportdesigner", "selected")
* After the wait the text follows the pointer: 30 by 10 pixels, 450 by 150 twips.
TESTUI("down", "active", cx, cy)
TESTUI("advance", 250)
TESTUI("move", "active", cx + 15, cy + 5)
TESTUI("move", "active", cx + 30, cy + 10)
TESTUI("up", "active", cx + 30, cy + 10)
? "moved:", t.left, t.top, TESTUI("reportdesigner", "modified")
* The bottom-right handle sizes it: 20 by 4 pixels more.
ViewRect(t, v)
TESTUI("down", "active", v[3], v[4])
TESTUI("move", "active", v[3] + 20, v[4] + 4)
TESTUI("up", "active", v[3] + 20, v[4] + 4)
? "sized:", t.left, t.top, t.width, t.height
* A text whose height follows its contents keeps its height when sized.
t.variableHeight = .T.
ViewRect(t, v)
TESTUI("down", "active", v[3], v[4])
TESTUI("move", "active", v[3] + 10, v[4] + 10)
TESTUI("up", "active", v[3] + 10, v[4] + 10)
? "variable height:", t.width, t.height
TESTUI("command", 57643)
t.variableHeight = .F.
* Escape during a drag puts it back.
ViewRect(t, v)
TESTUI("down", "active", v[3], v[4])
TESTUI("move", "active", v[3] + 60, v[4] + 40)
TESTUI("keys", "{ESC}")
TESTUI("up", "active", v[3] + 60, v[4] + 40)
? "escaped:", t.width, t.height
* Undo takes the sizing and then the move back.
? "undos:", TESTUI("reportdesigner", "undos")
TESTUI("command", 57643)
? "undo 1:", t.left, t.top, t.width, t.height
TESTUI("command", 57643)
? "undo 2:", t.left, t.top, t.width, t.height, TESTUI("reportdesigner", "undos")
* The arrow keys nudge by a pixel (15 twips).
TESTUI("reportdesigner", "select", t)
TESTUI("keys", "{RIGHT}{RIGHT}{DOWN}")
? "nudged:", t.left, t.top
* A click with the Line tool makes a horizontal line 2000 twips long.
ln = TESTUI("reportdesigner", "place", "Line", 100, 240)
? ln.parent == d, ln.left, ln.top, ln.right, ln.bottom
* Clicking empty page area (the top margin) clears the selection.
TESTUI("click", "active", 300, 30)
? "cleared:", TESTUI("reportdesigner", "selected") == "", TESTUI("reportdesigner", "pane", 30004)
* Saved as sales.rep (the dialog answered with the name).
TESTUI("command", 2018)
? TESTUI("reportdesigner", "caption"), TESTUI("reportdesigner", "modified"), FILE("sales.rep")
TESTUI("command", 2029)
? "closed:", TESTUI("reportdesigner", "open")
* The saved file declares salesReport and runs.
h = NEW File()
h.open("sales.rep")
DO WHILE .NOT. h.eof()
   s = h.gets()
   IF "class " $ LOWER(s) .OR. "new TEXT" $ s .OR. "new LINE" $ s
      ? "|" + LTRIM(s)
   ENDIF
ENDDO
h.close()
SET PROCEDURE TO sales.rep ADDITIVE
q = NEW salesReport()
qt = q.StreamSource1.detailBand.TEXT1
? qt.text, qt.left, qt.top, qt.width, q.StreamSource1.detailBand.LINE1.right
q.output = 4
q.outputFilename = "sales.htm"
q.render()
h.open("sales.htm")
n = 0
DO WHILE .NOT. h.eof()
   IF "Hello report" $ h.gets()
      n = n + 1
   ENDIF
ENDDO
h.close()
? "html lines with the text:", n
q.release()
CLOSE PROCEDURE sales.rep
* Opened again, the designer shows the same objects.
MODIFY REPORT sales
? TESTUI("reportdesigner", "caption")
r = TESTUI("reportdesigner", "report")
t = r.StreamSource1.detailBand.TEXT1
? t.text, t.left, t.top, t.width, TESTUI("reportdesigner", "class")
TESTUI("command", 2029)

* The view rectangle of an object in pixels, into the array.
PROCEDURE ViewRect(object, into)
   LOCAL text, i, at
   text = TESTUI("reportdesigner", "view", object) + " "
   FOR i = 1 TO 4
      at = AT(" ", text)
      into[i] = VAL(LEFT(text, at - 1))
      IF i < 4
         text = SUBSTR(text, at + 1)
      ENDIF
   NEXT
   RETURN
