* Table security with a users file in the DbSystem folder (ANN of GRP at
* level 2, BOB of GRP at level 5, password "pw") and a table protected for
* GRP whose edit level is 3: without a log-on the table does not open (the
* log-on asked for is cancelled unattended); Session login checks the
* log-on (texts upper-cased) and access gives the user's level; a rowset of
* that session reads the table, and edits only for a level the table admits.
* PROTECT has no dialog to show on the terminal (198); LOGOUT's log-on is
* cancelled unattended.
TRY
   USE protected
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
s = NEW Session()
? s.login("GRP", "ANN", "wrong"), s.access(), "[" + s.user() + "]"
? s.login("GRP", "", "pw"), s.access()
? s.login("grp", "bob", "pw"), s.access(), "[" + s.user() + "]"
d = NEW Database()
d.session = s
d.databaseName = "HERE"
d.active = .T.
q = NEW Query()
q.database = d
q.sql = "select * from protected"
q.active = .T.
r = q.rowset
? r.fields["NAME"].value, r.fields["AGE"].value, r.count()
TRY
   r.fields["AGE"].value = 1
   r.save()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
q.active = .F.
? s.login("GRP", "ANN", "PW"), s.access(), "[" + s.user() + "]"
q.active = .T.
r = q.rowset
r.fields["AGE"].value = 32
r.save()
q.active = .F.
q.active = .T.
? q.rowset.fields["NAME"].value, q.rowset.fields["AGE"].value
q.active = .F.
TRY
   PROTECT
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? "after PROTECT"
LOGOUT
? "after LOGOUT"
