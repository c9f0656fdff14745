* The routines a design file holds after its class stay when the designer
* saves it: a form saved by the form designer, a menu by the menu designer;
* the saved menu file's routine still runs.
SET DESIGN ON
MODIFY FORM keep.wfm
f = TESTUI("designed")
f.text = "Kept"
TESTUI("command", f, 2018)
f.close()
? Tail("keep.wfm")
MODIFY MENU keep
TESTUI("keys", "X")
? TESTUI("menucommand", 2018)
TESTUI("menucommand", 2029)
? Tail("keep.mnu")
SET PROCEDURE TO keep.mnu
? Helper()

FUNCTION Tail(file)
   LOCAL h, s
   h = FOPEN(file)
   s = FREAD(h, 8000)
   FCLOSE(h)
   RETURN SUBSTR(s, AT("endclass", s))
