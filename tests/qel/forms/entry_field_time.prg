* A time of day typed into an EntryField bound to a .db time field is kept
* as a time: the field reads back as one (type T), the table lists it in
* the clock SET HOURS picks, and the file holds its milliseconds since
* midnight in the field's own stored form, in a copy as well.
CREATE TABLE "shifts.db" (who CHAR(5), starts TIME)
INSERT INTO "shifts.db" (who) VALUES ('Ann')
INSERT INTO "shifts.db" (who) VALUES ('Bob')
q = NEW Query()
q.sql = "select * from shifts.db"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["starts"]
e2 = NEW EntryField(f)
e2.dataLink = q.rowset.fields["who"]
f.open()
? q.rowset.fields["starts"].type, "[" + TESTUI("text", e1) + "]"
TESTUI("keys", "14:05:06{TAB}")
t = q.rowset.fields["starts"].value
? TYPE("t"), t
? q.rowset.save()
f.close()
q.active = .F.
USE shifts.db
? TYPE("starts")
LIST
SET HOURS TO 24
LIST
* A copy into a new .db keeps the field a time.
COPY TO shifts2 TYPE CANTRIX
USE shifts2.db
? TYPE("starts")
LIST
USE
