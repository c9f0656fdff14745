* The inspector's side of a Designer: choosing an object fires onSelChange
* and makes it the selection; a change notice marks the design unsaved and
* fires onMemberChange (no inspector: no property is current), a save
* notice clears unsaved and sourceChanged.
f = NEW Form("Orders")
f.box = NEW Container(f, "BOX")
d = NEW Designer(f, "orders")
d.onSelChange = {; ? "onSelChange", d.selection.name}
d.onMemberChange = {|p|; ? "onMemberChange [" + p + "]", d.unsaved}
d.unsaved = .F.
? TESTUI("designer", d, "inspected").text
TESTUI("designer", d, "select", f.box)
TESTUI("pump")
? TESTUI("designer", d, "inspected").name, d.selection.name
* The same object again changes nothing.
TESTUI("designer", d, "select", f.box)
TESTUI("pump")
TESTUI("designer", d, "modified", .T.)
? d.unsaved
TESTUI("designer", d, "modified", .F.)
? d.unsaved, d.sourceChanged
