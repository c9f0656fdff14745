* A ComboBox's edit part under its hooks: a key handler answering .F.
* keeps a character out, one answering a character code replaces it; Up
* on the first item and Down on the last change nothing; a choice in the
* list commits once through the posted commit (onChange), the committed
* item again posts none; the drop-down list style types to the next item
* beginning with the letter, wrapping.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
f.cb = NEW ComboBox(f)
f.cb.move(10, 10, 150, 25)
f.cb.sorted = .F.
f.cb.dataSource = "list red,green,blue"
f.cb.key = {|c, p| IIF(c = ASC("x"), .F., IIF(c = ASC("q"), ASC("Q"), .T.))}
f.cb.onChange = {; ? "  onChange", this.value}
f.e = NEW EntryField(f)
f.e.move(10, 100, 100, 25)
f.open()
f.cb.setFocus()
done = TESTUI("keys", "{END}axqb")
? "typed:", f.cb.value
done = TESTUI("keys", "{UP}{UP}{UP}")
? "up at the first:", f.cb.value
done = TESTUI("keys", "{DOWN}{DOWN}{DOWN}{DOWN}")
? "down at the last:", f.cb.value
done = TESTUI("keys", "{TAB}")
? "tab:", TESTUI("focus") == f.e
* The drop-down list style.
f.cb.style = 2
? "style:", f.cb.style
f.cb.setFocus()
f.cb.value = "red"
done = TESTUI("keys", "b")
? "b:", f.cb.value
done = TESTUI("keys", "g")
? "g:", f.cb.value
done = TESTUI("keys", "g")
? "g again:", f.cb.value
done = TESTUI("keys", "z")
? "z:", f.cb.value
f.close()
