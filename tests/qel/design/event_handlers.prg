* The inspector's event rows open the design's method editor on the
* handler: an event without one gets a new method, linked at once, that
* the keys then fill; an event linked to a method of the form moves the
* editor to that method and makes none. Saved, the form runs both.
SET DESIGN ON
MODIFY FORM desk.wfm
f = TESTUI("designed")
TESTUI("command", f, 2105)
TESTUI("page", 1)
TESTUI("expandall", .T.)
? TESTUI("builder", "onOpen"), TESTUI("rowvalue", "onOpen")
TESTUI("keys", "? 'opened', this.text")
TESTUI("framecommand", 2128)
? TESTUI("builder", "onClose"), TESTUI("rowvalue", "onClose")
TESTUI("keys", "{END}{ENTER}?? 'bye'")
TESTUI("framecommand", 2128)
TESTUI("command", f, 2018)
f.close()
ShowMethods("desk.wfm")
SET PROCEDURE TO desk.wfm ADDITIVE
g = NEW DeskForm()
g.open()
g.close()

* The lines that link the events, and the methods of the saved file.
PROCEDURE ShowMethods(name)
   LOCAL h, s, shown
   h = NEW File()
   h.open(name)
   shown = .F.
   DO WHILE .NOT. h.eof()
      s = h.gets()
      shown = shown .OR. UPPER(LTRIM(s)) = "FUNCTION"
      IF shown .OR. "onOpen" $ s .OR. "onClose" $ s
         ? "|" + s
      ENDIF
   ENDDO
   h.close()
