* PROTECT in a folder without table security: the administrator password
* is chosen (typed again in another case), users ANN, BOB and CID of group
* GRP at levels 1, 5 and 8 are added, users must log on, and PEOPLE gets
* its rights: group GRP, edit level 3, its second field (AGE) hidden from
* level 5. The table is protected then (its header's encryption byte). A
* new run logs on at start: a wrong password is refused and the right one
* taken; BOB (level 5) gets AGE blank and may not edit (level 3 may), and
* after LOGOUT ANN (level 1) reads every field and edits. A third run gives up after three wrong passwords and
* does not start. A run whose LOGOUT is cancelled has no user: opening the
* table asks for a log-on (the engine's request), which opens it. A second
* PROTECT shows the protected table's rights as stored (its group fixed)
* and changes them: edit level 8, AGE full for level 5 again, CITY read
* only for it; BOB then reads AGE and edits NOTE but not CITY.
CREATE TABLE people (name CHAR(10), age NUMERIC(3), city CHAR(10), born DATE, note CHAR(20))
INSERT INTO people (name, age, city, note) VALUES ("ANN", 31, "OSLO", "first")
INSERT INTO people (name, age, city, note) VALUES ("BOB", 42, "ROME", "second")
PROTECT
h = FOPEN("people.dbf")
FSEEK(h, 15)
? "encryption byte", ASC(FREAD(h, 1))
FCLOSE(h)
RUN VORN_ANSWERS=logon.txt "$VORN_TEST_PROGRAM" logon.prg > logon.out 2> logon.err; echo "ended with $?" >> logon.err
RUN VORN_ANSWERS=refused.txt "$VORN_TEST_PROGRAM" logon.prg > refused.out 2> refused.err; echo "ended with $?" >> refused.err
RUN VORN_ANSWERS=asked.txt "$VORN_TEST_PROGRAM" asked.prg > asked.out 2> asked.err; echo "ended with $?" >> asked.err
ShowFile("logon.out")
ShowFile("logon.err")
ShowFile("refused.out")
ShowFile("refused.err")
ShowFile("asked.out")
ShowFile("asked.err")
PROTECT
RUN VORN_ANSWERS=rights.txt "$VORN_TEST_PROGRAM" rights.prg > rights.out 2> rights.err; echo "ended with $?" >> rights.err
ShowFile("rights.out")
ShowFile("rights.err")

FUNCTION ShowFile(name)
   ? "--", name
   h = FOPEN(name)
   DO WHILE .NOT. FEOF(h)
      ? FGETS(h)
   ENDDO
   FCLOSE(h)
   RETURN .T.
