* With SET PRINTER TO a file, a form's print() puts its page into that file
* (not into the spool folder) and says where it went; without one, the
* spool folder's file is named.
SET PRINTER TO printed.pdf
f = NEW Form("Filed")
c = NEW CheckBox(f, "kept")
? f.print()
SET PRINTER TO
g = NEW Form("Spooled")
d = NEW CheckBox(g, "there")
? g.print()
