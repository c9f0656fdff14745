* Table security's dialogs over a users file of 200 users, in ms: the
* administration opened and closed, its administrator's log-on included
* (one password derivation; the list is filled from the file without one
* per user), and the rights dialog of a table with 1,024 fields opened and
* closed from it (each ten times, the mean). The program makes a folder of
* its own with its settings (the users file there) and the wide table (a
* long integer first: the table level that holds 1,024 fields), and runs
* the dialogs in a second run of the program there (VORN_BENCH_PROGRAM,
* which bench/run.sh sets), answered from a script it writes.
SET SAFETY OFF
SET TALK OFF
IF .NOT. FILE("pbench\VORN.INI")
   MKDIR pbench
ENDIF
h = FCREATE("pbench\VORN.INI")
FPUTS(h, "[CommandSettings]")
FPUTS(h, "DbSystem=.")
FCLOSE(h)
h = FCREATE("pbench\answers.txt")
* The first PROTECT chooses the administrator's password and adds the users.
FPUTS(h, "dialog 1 204=Secret1")
FPUTS(h, "dialog 1 204=SECRET1")
line = "dialog 2"
FOR i = 1 TO 200
   line = line + " !212"
NEXT
FPUTS(h, line)
FOR i = 1 TO 200
   n = STR(i, 3, 0, "0")
   FPUTS(h, "dialog 1 221=U" + n + " 211=GRP 204=pw" + n + " 205=1")
NEXT
* The administration opened and closed, ten times; then the same with the
* table's rights opened and closed.
FOR i = 1 TO 10
   FPUTS(h, "dialog 1 204=Secret1")
   FPUTS(h, "dialog 2")
NEXT
FOR i = 1 TO 10
   FPUTS(h, "dialog 1 204=Secret1")
   FPUTS(h, "dialog 2 !218")
   FPUTS(h, "dialog 2")
NEXT
FCLOSE(h)
h = FCREATE("pbench\run.prg")
FPUTS(h, "SET TALK OFF")
FPUTS(h, "CREATE s0 STRUCTURE EXTENDED")
FPUTS(h, "FOR i = 1 TO 1024")
FPUTS(h, "   APPEND BLANK")
FPUTS(h, '   REPLACE field_name WITH "F" + LTRIM(STR(i)), field_type WITH IIF(i = 1, "I", "C"), field_len WITH IIF(i = 1, 4, 1)')
FPUTS(h, "NEXT")
FPUTS(h, "USE")
FPUTS(h, "CREATE wide FROM s0")
FPUTS(h, "USE")
FPUTS(h, "ERASE s0.dbf")
FPUTS(h, "PROTECT")
FPUTS(h, "t = SECONDS()")
FPUTS(h, "FOR i = 1 TO 10")
FPUTS(h, "   PROTECT")
FPUTS(h, "NEXT")
FPUTS(h, "admin = (SECONDS() - t) / 10")
FPUTS(h, "t = SECONDS()")
FPUTS(h, "FOR i = 1 TO 10")
FPUTS(h, "   PROTECT")
FPUTS(h, "NEXT")
FPUTS(h, "rights = (SECONDS() - t) / 10 - admin")
FPUTS(h, 'h = FCREATE("figures.txt")')
FPUTS(h, 'FPUTS(h, "admin200 ms " + LTRIM(STR(ROUND(admin * 1000, 1), 10, 1)) + " rights1024 ms " + LTRIM(STR(ROUND(rights * 1000, 1), 10, 1)))')
FPUTS(h, "FCLOSE(h)")
FCLOSE(h)
RUN cd pbench; rm -f DBSYSTEM.DB wide.* figures.txt; VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1 VORN_ANSWERS=answers.txt "$VORN_BENCH_PROGRAM" run.prg > run.out 2>&1
IF FILE("pbench\figures.txt")
   h = FOPEN("pbench\figures.txt")
   ? FGETS(h)
   FCLOSE(h)
ELSE
   h = FOPEN("pbench\run.out")
   DO WHILE .NOT. FEOF(h)
      ? FGETS(h)
   ENDDO
   FCLOSE(h)
ENDIF
