* A report viewer's parameters edited through its params row's builder,
* answered by the script in answers.txt.
f = NEW Form()
f.RV = NEW ReportViewer(f)
f.RV.name = "viewer"
d = NEW Designer(f, "report.wfm")
d.inspector = .T.
d.selection = f.RV
? TESTUI("page", 0)
? TESTUI("expandall", .T.)
* An empty array: Edit and Delete do nothing, Enter presses Add; the value
* typed is a number.
? TESTUI("builder", "params"), f.RV.params.count(), f.RV.params["count"], TYPE('f.RV.params["count"]')
* A string shows in quotes and is stored without; a second line of the same
* name replaces the first on OK; `this` is the viewer.
f.RV.params["title"] = "Orders"
? TESTUI("builder", "params"), f.RV.params.count()
? f.RV.params["count"], f.RV.params["title"], f.RV.params["who"]
* Refused: no name, no value, a value that does not evaluate; each keeps
* the small dialog open. Cancel then, after an add and a delete, leaves
* the array as it was.
? TESTUI("builder", "params"), f.RV.params.count(), f.RV.params["count"]
? TESTUI("builder", "params"), f.RV.params.count(), f.RV.params["title"]
* Help asks the list dialog's topic.
? TESTUI("builder", "params"), TESTUI("lasthelp")
d.inspector = .F.
