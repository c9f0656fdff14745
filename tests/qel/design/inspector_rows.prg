* The inspector over an entry field: its rows in list order (shape, name,
* value), the pages, the category view, typed values written into the
* members and read back, and the rows' edit flags.
SET DATE AMERICAN
f = NEW Form()
f.text = "Orders"
f.ENTRYFIELD1 = NEW EntryField(f)
f.ENTRYFIELD1.value = "abc"
? TESTUI("inspector", f.ENTRYFIELD1)
* The object already shown is not built again unless forced.
? TESTUI("inspector", f.ENTRYFIELD1), TESTUI("inspector", f.ENTRYFIELD1, .T.)
* Collapsed categories show their headers only.
?
?? TESTUI("rows")
? TESTUI("toggle", "Identification")
?? TESTUI("rows")
? TESTUI("toggle", "Identification")
? TESTUI("expandall", .T.)
? TESTUI("rowflags", "left"), TESTUI("rowflags", "enabled"), TESTUI("rowflags", "fontName"), TESTUI("rowflags", "form")
? TESTUI("row", "left", "12"), f.ENTRYFIELD1.left, TYPE("f.ENTRYFIELD1.left")
? TESTUI("row", "enabled", ".f."), f.ENTRYFIELD1.enabled
? TESTUI("row", "enabled", "TRUE"), f.ENTRYFIELD1.enabled
* Events and methods.
? TESTUI("page", 1)
?? TESTUI("rows")
? TESTUI("page", 2)
?? TESTUI("rows")
? TESTUI("page", 0)
* Without categories every row is shape 4, ordered by name.
? TESTUI("categoryview", .F.)
?? LEFT(TESTUI("rows"), 120)
? TESTUI("categoryview", .T.)
* The commands' states: expand all only while something is collapsed,
* back only with a history behind, the common toggle checked and kept.
? TESTUI("inspectorcommand", 4901), TESTUI("inspectorcommand", 4902), TESTUI("inspectorcommand", 4903)
? TESTUI("inspectorcommand", 4902, .T.), TESTUI("inspectorcommand", 4901)
? TESTUI("inspectorcommand", 4914), TESTUI("inspectorcommand", 4904), TESTUI("inspectorcommand", 4904, .T.)
? TESTUI("inspectorcommand", 4903, .T.), TESTUI("inspectorcommand", 4901), TESTUI("inspectorcommand", 4903, .T.)
? TESTUI("inspectorcommand", 2095)
