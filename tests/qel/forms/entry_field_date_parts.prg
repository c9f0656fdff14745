* A date field bound to a table's date takes its parts in the SET DATE
* order, century and mark: digits alone, or each part ended by the mark,
* where a mark right after a completed part only confirms it; the record
* read back holds the day typed. A day the check refuses keeps the field,
* and the form stays open to a close with one message.
CREATE TABLE visits (seen DATE)
INSERT INTO visits (seen) VALUES (NULL)
PUBLIC f, d, other
q = NEW Query()
q.sql = "select * from visits"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
d = NEW EntryField(f)
d.dataLink = q.rowset.fields["seen"]
other = NEW EntryField(f)
typed("AMERICAN", .F., "/", "123124")
typed("ANSI", .T., ".", "20241231")
typed("GERMAN", .T., ".", "31.12.2024")
typed("JAPAN", .T., "/", "2024/12/31")
typed("YMD", .F., "-", "24-1-2")
typed("BRITISH", .F., "/", "3/1/24")
typed("AMERICAN", .F., "/", "1/2/24")
typed("MDY", .T., "/", "12/31/2024")
SET DATE ITALIAN
SET MARK TO "-"
f.open()
TESTUI("keys", "29022023{TAB}")
? "[" + TESTUI("text", d) + "]", TESTUI("focus") == d
? "close:", f.close(), TESTUI("focus") == d
TESTUI("keys", "{CTRL-Y}28022023{TAB}")
? DTOS(d.value), TESTUI("focus") == other
? q.rowset.save(), f.close()
q.active = .F.

PROCEDURE typed
PARAMETERS fmt, century, mark, keys
   SET DATE TO &fmt
   IF century
      SET CENTURY ON
   ELSE
      SET CENTURY OFF
   ENDIF
   SET MARK TO mark
   f.open()
   TESTUI("keys", keys + "{TAB}")
   ? fmt, century, mark, "[" + TESTUI("text", d) + "]", DTOS(d.value), TESTUI("focus") == other
   f.close()
RETURN
