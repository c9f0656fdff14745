* A data module file dropped on a report design becomes the report's own
* module at the drop point; its query's rowset feeds the first stream
* source. The saved report makes the module, adopts it and wires the stream
* source to the module's query (the query has no parent: it is reached
* through the members that hold it), and runs over its rows. A form that
* gets the same drop keeps the module and its primary rowset when saved.
SET DESIGN ON
SET SAFETY OFF
CREATE TABLE people (name CHAR(10), age NUMERIC(3))
INSERT INTO people VALUES ("ann", 25)
INSERT INTO people VALUES ("bob", 40)
INSERT INTO people VALUES ("cid", 35)
CREATE REPORT mods
r = TESTUI("reportdesigner", "report")
TESTUI("dropfiles", "active", "people.dmd")
m = r.peoplemodule
? m.className, m.parent == r, m.left > 0, m.top > 0, TESTUI("reportdesigner", "modified")
? r.StreamSource1.rowset == m.people.rowset
TESTUI("reportdesigner", "tool", "Text")
TESTUI("click", "active", 100, 200)
t = TESTUI("reportdesigner", "first")
t.text = {||this.form.peoplemodule.people.rowset.fields["name"].value}
TESTUI("command", 2018)
TESTUI("command", 2029)
h = FOPEN("mods.rep")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF "PEOPLEMODULE" $ UPPER(s) .OR. ".ROWSET =" $ UPPER(s)
      ? s
   ENDIF
ENDDO
FCLOSE(h)
SET PROCEDURE TO mods.rep ADDITIVE
q = NEW modsReport()
? q.peoplemodule.parent == q, q.StreamSource1.rowset == q.peoplemodule.people.rowset
q.output = 4
q.outputFilename = "mods.htm"
? q.render()
names = {"ann", "bob", "cid"}
h = FOPEN("mods.htm")
DO WHILE .NOT. FEOF(h)
   s = FGETS(h)
   FOR i = 1 TO 3
      IF names[i] $ s
         ? names[i]
      ENDIF
   NEXT
ENDDO
FCLOSE(h)
q.release()
CLOSE PROCEDURE mods.rep
* The form.
CREATE FORM modf
TESTUI("dropfiles", "active", "people.dmd")
TESTUI("command", 2018)
TESTUI("command", 2029)
SET PROCEDURE TO modf.wfm ADDITIVE
g = NEW modfForm()
? g.peoplemodule.parent == g, g.rowset.count(), g.rowset.fields["name"].value
