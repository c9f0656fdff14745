* The set-up of the custom class files: the list read around its hole, a
* class file that loads is listed, one that does not is left out, and the
* list is written back from index 0. A custom file of several forms asks
* which one to design.
SET DESIGN ON
MODIFY FORM plain.wfm
f = TESTUI("designed")
TESTUI("command", f, 2553)
f.close()
ShowSection("[CustomClasses]")
b = NEW GoodButton(NEW Form())
? "loaded:", b.text
MODIFY FORM two.cfm
g = TESTUI("designed")
? "designed:", g.text
g.close()

PROCEDURE ShowSection(name)
   LOCAL h, s, inside
   inside = .F.
   h = NEW File()
   h.open("VORN.INI")
   DO WHILE .NOT. h.eof()
      s = h.gets()
      IF LEFT(s, 1) == "["
         inside = (s == name)
      ELSE
         IF inside
            ? s
         ENDIF
      ENDIF
   ENDDO
   h.close()
