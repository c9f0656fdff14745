* The form designer's save-selection command writes the selected controls
* as custom classes into a class file: one control as the class named in
* the dialog (the file loaded and listed afterwards, so the class can be
* made at once), several each as the class of its own name. With nothing
* selected the whole form is saved.
SET DESIGN ON
MODIFY FORM plain.wfm
f = TESTUI("designed")
TESTUI("click", f, 25, 105)
? "one:", TESTUI("selected", f)
TESTUI("command", f, 2551)
TESTUI("click", f, 25, 25)
TESTUI("hold", "SHIFT", .T.)
TESTUI("click", f, 25, 65)
TESTUI("hold", "SHIFT", .F.)
? "two:", TESTUI("selected", f)
TESTUI("command", f, 2551)
f.close()
b = NEW BigButton(NEW Form())
? "made:", b.text, b.className
ShowClasses("my.cc")
ShowClasses("two.cc")
ShowSection("[CustomClasses]")

PROCEDURE ShowClasses(cFile)
   LOCAL h, s
   h = NEW File()
   h.open(cFile)
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF UPPER(LEFT(s, 6)) == "CLASS "
         ? cFile + ":", s
      ENDIF
   ENDDO
   h.close()

PROCEDURE ShowSection(name)
   LOCAL h, s, inside
   inside = .F.
   h = NEW File()
   h.open("VORN.INI")
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF LEFT(s, 1) == "["
         inside = (s == name)
      ELSEIF inside
         ? s
      ENDIF
   ENDDO
   h.close()
