* The form designer's Edit and Layout commands on a design of 500
* EntryFields (25 columns of 20), in milliseconds: select all, a nudge of
* all 500 with its undo record and its undo, align left of all 500 (and its
* undo), copying them to the clipboard and pasting them into an empty
* form, deleting them and undoing the delete. Repeated and averaged
* (SECONDS() counts hundredths). Run with the frame and the test routines
* (VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1).
SET SAFETY OFF
SET DESIGN ON
h = FCREATE("board.wfm")
FPUTS(h, "** END HEADER -- 500 entry fields")
FPUTS(h, "CLASS BoardForm OF FORM")
FPUTS(h, "   this.metric = 6")
FPUTS(h, "   this.width = 1100")
FPUTS(h, "   this.height = 700")
FOR i = 0 TO 499
   n = "this.E" + LTRIM(STR(i))
   FPUTS(h, "   " + n + " = NEW EntryField(this)")
   FPUTS(h, "   " + n + ".left = " + LTRIM(STR(16 + (i % 25) * 40)))
   FPUTS(h, "   " + n + ".top = " + LTRIM(STR(16 + INT(i / 25) * 32)))
   FPUTS(h, "   " + n + ".width = 32")
   FPUTS(h, "   " + n + ".height = 24")
NEXT
FPUTS(h, "ENDCLASS")
FCLOSE(h)
h = FCREATE("empty.wfm")
FPUTS(h, "** END HEADER -- nothing on it")
FPUTS(h, "CLASS EmptyForm OF FORM")
FPUTS(h, "   this.metric = 6")
FPUTS(h, "   this.width = 1100")
FPUTS(h, "   this.height = 700")
FPUTS(h, "ENDCLASS")
FCLOSE(h)
MODIFY FORM board.wfm
f = TESTUI("designed")
runs = 10
selectall = Timed(f, 57642, runs)
nudge = 0
undonudge = 0
align = 0
FOR r = 1 TO runs
   nudge = nudge + Timed(f, 2329, 1) / runs
   undonudge = undonudge + Timed(f, 57643, 1) / runs
   align = align + Timed(f, 2580, 1) / runs
   TESTUI("command", f, 57643)
NEXT
copy = Timed(f, 57634, runs)
del = 0
undodel = 0
FOR r = 1 TO 3
   TESTUI("command", f, 57642)
   del = del + Timed(f, 57632, 1) / 3
   undodel = undodel + Timed(f, 57643, 1) / 3
NEXT

TESTUI("command", f, 57642)
TESTUI("command", f, 57634)
MODIFY FORM empty.wfm
g = TESTUI("designed")
paste = Timed(g, 57637, 1)
? "back after the undone deletes:", TYPE("f.E0"), TYPE("f.E499")
? "selectall ms", selectall
? "nudge ms", nudge
? "undo nudge ms", undonudge
? "align ms", align
? "copy ms", copy
? "paste ms", paste
? "delete ms", del
? "undo delete ms", undodel
g.close()
f.close()

FUNCTION Timed(form, command, times)
   LOCAL t0, k
   t0 = SECONDS()
   FOR k = 1 TO times
      TESTUI("command", form, command)
   NEXT
   RETURN (SECONDS() - t0) * 1000 / times
