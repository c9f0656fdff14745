* The names-and-values dialogs of the data objects (a table's constraints,
* a field's custom properties), answered by answers.txt. Flags: 1 the name
* is picked, 2 the value may be edited, 4 the list is read-only.
* Read-only: Add, Edit and Delete do nothing, OK gives the lines back.
? TESTUI("namesvalues", "Constraint1|Constraint2", "a > 0|b > 0", 2 + 4)
* Deleting the last line selects the new last line (deleted next).
? TESTUI("namesvalues", "a|b|c", "1|2|3", 2)
* Add proposes "Constraint" and a number no line takes; Edit rewrites a line.
? TESTUI("namesvalues", "Constraint2", "b > 0", 2)
? TESTUI("namesvalues", "Constraint1", "a > 0", 2)
* An empty list: Enter adds (Add is the default button).
? TESTUI("namesvalues", "", "", 2)
* Cancel leaves the lists as they were.
? TESTUI("namesvalues", "a", "1", 2)
* One pair with the name picked: "value" is chosen at first; an empty name
* or value is refused and the dialog stays open.
? TESTUI("namevalue", "", "", 3)
? TESTUI("namevalue", "", "", 3)
* The name fixed, the value edited.
? TESTUI("namevalue", "width", "10", 2)
* The choices: settable, non-object properties of the five classes, each
* once, then lookupSQL.
c = " " + TESTUI("namechoices") + " "
n = AT(" value ", c)
w = AT(" width ", c)
? n > 0, AT(" value ", SUBSTR(c, n + 1)) = 0, w > 0, AT(" width ", SUBSTR(c, w + 1)) = 0, RIGHT(c, 11)
? " form " $ c, " parent " $ c, " hWnd " $ c, " dataLink " $ c
