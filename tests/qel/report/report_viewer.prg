* The ReportViewer control on a form: a report file runs when filename is
* set (with params' values as its arguments, in the order they were added)
* and its report attaches itself to the control; ref attaches a report
* that exists; errors leave the control as the table says.
f = new Form()
f.metric = 6
f.width = 400
f.height = 300
v = new ReportViewer(f)
v.width = 380
v.height = 280
f.open()
? v.className, v.scrollBar, v.filename == "", empty(v.ref)
* Its window's id is 100 more than the controls the form held before it.
? "id", v.id
* An empty name blanks the control; reExecute has nothing to run.
v.filename = ""
? "empty", v.filename == "", v.reExecute()
* A file that is not there: the name goes and 185 is raised.
TRY
   v.filename = "missing.rep"
CATCH (Exception e)
   ? "missing", e.code, v.filename == ""
ENDTRY
* Parameters wait for the next run.
v.params["b"] = "two"
v.params["a"] = "one"
v.filename = "nums.rep"
r = v.ref
? "attached", r.className, r.reportViewer == v, TESTUI("shown", v)
v.params["b"] = "changed"
? "no run yet"
? "reExecute", v.reExecute(), v.ref == r
r = v.ref
* Not a report: 188, and the report stays.
TRY
   v.ref = f
CATCH (Exception e)
   ? "not a report", e.code, v.ref == r
ENDTRY
* The same report again: let go and attached again, from page 1.
r.startPage = 1
v.ref = r
? "again", v.ref == r, r.reportViewer == v
* The report let go by the program: the control lets it go too.
r.release()
? "released", empty(v.ref)
* The constructor's errors.
TRY
   x = new ReportViewer()
CATCH (Exception e)
   ? "no parent", e.code, e.message
ENDTRY
TRY
   x = new ReportViewer(new Report())
CATCH (Exception e)
   ? "a report takes no viewer", e.code
ENDTRY
* The filename's builder: the file dialog for reports, the chosen file run
* at once (a second viewer, one control already on the form).
w = new ReportViewer(f)
? "second id", w.id
? "shown", TESTUI("inspector", w, .T.), TESTUI("expandall", .T.)
? "builder", TESTUI("builder", "filename")
? w.filename, TYPE("w.ref")
f.close()
