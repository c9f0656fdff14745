* A menu nested ten thousand deep loads, draws, is walked with the keys
* and closes without running out of native stack.
SET DESIGN ON
h = NEW File()
h.create("deep.mnu")
h.puts("class DEEPMENU(formObj, name) of MENUBAR(formObj, name)")
h.puts("   local m, i")
h.puts("   m = this")
h.puts("   for i = 1 to 10000")
h.puts('      m = new MENU(m, "SUB")')
h.puts('      m.text = "Level " + ltrim(str(i))')
h.puts("   next")
h.puts("endclass")
h.close()
MODIFY MENU deep.mnu
? TESTUI("pane", 30008), TESTUI("menucurrent").text
TESTUI("keys", "{DOWN}{RIGHT}{RIGHT}")
? TESTUI("pane", 30008), TESTUI("menucurrent").text
TESTUI("command", 2029)
? "closed:", TESTUI("caption") == ""
