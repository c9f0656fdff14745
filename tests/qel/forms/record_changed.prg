* isRecordChanged() asks the current work area's driver whether the buffered
* record holds a change not yet saved: false with no table open, true after a
* data-linked control wrote its field, false again once the change is
* abandoned or saved. REPLACE saves at once and leaves nothing pending.
f = NEW Form()
? f.isRecordChanged()
CREATE TABLE people (name CHAR(8), paid BOOLEAN)
USE people
APPEND BLANK
REPLACE name WITH "ann", paid WITH .F.
? f.isRecordChanged()
c = NEW CheckBox(f)
c.dataLink = "people->paid"
f.open()
done = TESTUI("click", c)
? f.isRecordChanged(), people->paid
f.abandonRecord()
? f.isRecordChanged(), people->paid
f.beginAppend()
? f.isRecordChanged(), RECCOUNT()
* A second click at once would count as a double click.
done = TESTUI("advance", 1000)
done = TESTUI("click", c)
? f.isRecordChanged(), people->paid
f.saveRecord()
? f.isRecordChanged(), RECCOUNT()
GO BOTTOM
? people->paid
f.close()
USE
? f.isRecordChanged()
