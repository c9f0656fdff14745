* Design files of a form of 500 EntryFields with ten changed properties
* each, in milliseconds: opening it for design (compile, construct in
* design mode, make the windows), saving it to its file with its backup,
* writing it into memory (the source of all 500 copied to the clipboard),
* and running the source of 50 of them (pasted into an empty form).
* Repeated and averaged (SECONDS() counts hundredths). Run with the frame
* and the test routines (VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
* VORN_TEST_UI=1, and VORN_ANSWERS=design_files.answers, which the program
* writes first: bench/run.sh does).
SET SAFETY OFF
SET DESIGN ON
* Closing each pasted-into form: its changes are not kept.
h = FCREATE("design_files.answers")
FOR i = 1 TO 5
   FPUTS(h, "box 7")
NEXT
FCLOSE(h)
h = FCREATE("wide.wfm")
FPUTS(h, "** END HEADER -- 500 entry fields, ten properties each")
FPUTS(h, "CLASS WideForm OF FORM")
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
   FPUTS(h, "   " + n + ".value = " + CHR(34) + "v" + LTRIM(STR(i)) + CHR(34))
   FPUTS(h, "   " + n + ".colorNormal = " + CHR(34) + "N/W" + CHR(34))
   FPUTS(h, "   " + n + ".fontBold = true")
   FPUTS(h, "   " + n + ".maxLength = 20")
   FPUTS(h, "   " + n + ".speedTip = " + CHR(34) + "field " + LTRIM(STR(i)) + CHR(34))
   FPUTS(h, "   " + n + ".border = false")
NEXT
FPUTS(h, "ENDCLASS")
FCLOSE(h)
h = FCREATE("empty.wfm")
FPUTS(h, "** END HEADER -- nothing on it")
FPUTS(h, "CLASS EmptyForm OF FORM")
FPUTS(h, "   this.metric = 6")
FPUTS(h, "ENDCLASS")
FCLOSE(h)
runs = 5
open = 0
FOR r = 1 TO runs
   * Compiled afresh each time.
   IF FILE("wide.wfo")
      ERASE wide.wfo
   ENDIF
   t0 = SECONDS()
   MODIFY FORM wide.wfm
   open = open + (SECONDS() - t0) * 1000 / runs
   f = TESTUI("designed")
   IF r < runs
      TESTUI("command", f, 2029)
   ENDIF
NEXT
f.E0.value = "changed"
save = 0
FOR r = 1 TO runs
   t0 = SECONDS()
   TESTUI("command", f, 2018)
   save = save + (SECONDS() - t0) * 1000 / runs
NEXT
TESTUI("command", f, 57642)
t0 = SECONDS()
FOR r = 1 TO runs
   TESTUI("command", f, 57634)
NEXT
write = (SECONDS() - t0) * 1000 / runs
* Fifty of them: the first two rows and the start of the third.
TESTUI("command", f, 57642)
TESTUI("command", f, 57642)
h = FCREATE("fifty.wfm")
FPUTS(h, "** END HEADER -- 50 of the entry fields")
FPUTS(h, "CLASS FiftyForm OF FORM")
FPUTS(h, "   this.metric = 6")
FPUTS(h, "   this.width = 1100")
FPUTS(h, "   this.height = 700")
FOR i = 0 TO 49
   n = "this.E" + LTRIM(STR(i))
   FPUTS(h, "   " + n + " = NEW EntryField(this)")
   FPUTS(h, "   " + n + ".left = " + LTRIM(STR(16 + (i % 25) * 40)))
   FPUTS(h, "   " + n + ".top = " + LTRIM(STR(16 + INT(i / 25) * 32)))
   FPUTS(h, "   " + n + ".value = " + CHR(34) + "v" + LTRIM(STR(i)) + CHR(34))
   FPUTS(h, "   " + n + ".fontBold = true")
NEXT
FPUTS(h, "ENDCLASS")
FCLOSE(h)
MODIFY FORM fifty.wfm
g = TESTUI("designed")
TESTUI("command", g, 57642)
TESTUI("command", g, 57634)
TESTUI("command", g, 2029)
run50 = 0
FOR r = 1 TO runs
   MODIFY FORM empty.wfm
   e = TESTUI("designed")
   t0 = SECONDS()
   TESTUI("command", e, 57637)
   run50 = run50 + (SECONDS() - t0) * 1000 / runs
   TESTUI("command", e, 2029)
NEXT
? "saved with its backup:", FILE("wide.wfm") .AND. FILE("Backup of wide.wfm"), "empty kept:", FILE("Backup of empty.wfm") = .F.
? "open ms", open
? "save ms", save
? "write ms", write
? "run50 ms", run50
TESTUI("command", f, 2029)
