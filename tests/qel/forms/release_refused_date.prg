* A form released while its date field, bound to a rowset, holds a day
* that does not exist tells the refusal once: the controls finish their
* edits, the refused one is given up, and the rowset's save writes the rest
* of the row without asking the date field again. Nor does the rowset ask
* the released form's field when it closes later.
SET DATE AMERICAN
CREATE TABLE visits (who CHAR(5), day DATE)
INSERT INTO visits (who) VALUES ('Ann')
q = NEW Query()
q.sql = "select * from visits"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["who"]
e2 = NEW EntryField(f)
e2.dataLink = q.rowset.fields["day"]
f.open()
TESTUI("keys", "{CTRL-Y}Zed{TAB}023099")
f.release()
? "released"
q.active = .F.
USE visits
LIST
USE
