* The administration's refusals. The first PROTECT: a confirmation that
* differs is refused and the password asked again; the same text in
* another case creates the security system. A new user needs a user name,
* a group and a password, a level from 1 to 8, and a name not taken; a
* user changed with the password box left empty keeps the password;
* deleting asks first (No keeps the user). The second PROTECT: two wrong
* administrator passwords are refused, the third try logs on; a table open
* in a work area is not opened for its rights (error 108); deleting the
* last user switches the required log-on off again (a new run starts
* without asking), and tables cannot be protected without users. The third
* PROTECT ends after three wrong passwords.
CREATE TABLE t (a CHAR(1))
PROTECT
s = NEW Session()
? s.login("GRP", "BOB", "Bobpw9"), s.login("grp", "ann", "Annpw9"), s.access()
USE t
PROTECT
USE
? s.login("GRP", "ANN", "Annpw9")
RUN "$VORN_TEST_PROGRAM" started.prg > started.out 2> started.err
? FileText("started.out"), "[" + FileText("started.err") + "]"
PROTECT
? "after the third PROTECT"

FUNCTION FileText(name)
   LOCAL h, text
   text = ""
   h = FOPEN(name)
   DO WHILE .NOT. FEOF(h)
      text = text + FGETS(h)
   ENDDO
   FCLOSE(h)
   RETURN text
