* What the table designer costs, headless: restructuring a table of
* 100,000 records of 10 fields (about 100 bytes each) with one index tag
* from the designer (one field widened, one added, Save) to the rebuilt
* tag; opening the designer on a table of 255 fields to its first paint;
* one character typed into the name editor. Run it with VORN_UI=headless
* VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1 (the designer's test verbs).
SET DESIGN ON
SET SAFETY OFF
SET TALK OFF
CREATE TABLE bigtd (name CHARACTER(20), city CHARACTER(15), street CHARACTER(20), zip CHARACTER(6), ;
   phone CHARACTER(12), amount NUMERIC(10, 2), qty NUMERIC(6, 0), joined DATE, note CHARACTER(8), flag BOOLEAN)
USE bigtd EXCLUSIVE
FOR i = 1 TO 100000
   APPEND BLANK
   REPLACE name WITH "Name " + LTRIM(STR(MOD(i * 7919, 100000))), city WITH "City", amount WITH i / 100, qty WITH i
NEXT
INDEX ON name TAG name
USE bigtd EXCLUSIVE
start = SECONDS()
MODIFY STRUCTURE
TESTUI("tabledesigner", "place", 1, 3)
TESTUI("tabledesigner", "type", "20")
TESTUI("tabledesigner", "command", 3011)
TESTUI("tabledesigner", "type", "extra")
TESTUI("tabledesigner", "tab")
TESTUI("tabledesigner", "command", 2018)
TESTUI("tabledesigner", "close")
restructure = SECONDS() - start
USE bigtd ORDER name
SEEK "Name 7919"
found = FOUND() .AND. RECCOUNT() == 100000 .AND. FCOUNT() == 11 .AND. LEN(city) == 20
USE
* 255 fields.
CREATE sttd STRUCTURE EXTENDED
FOR i = 1 TO 255
   APPEND BLANK
   REPLACE field_name WITH "F" + LTRIM(STR(i)), field_type WITH "C", field_len WITH 4
NEXT
USE
CREATE widetd FROM sttd
USE
USE widetd EXCLUSIVE
start = SECONDS()
FOR i = 1 TO 10
   MODIFY STRUCTURE
   TESTUI("pump")
   TESTUI("tabledesigner", "close")
   USE widetd EXCLUSIVE
NEXT
open = (SECONDS() - start) * 1000 / 10
MODIFY STRUCTURE
start = SECONDS()
FOR i = 1 TO 1000
   TESTUI("keys", "a{BACKSPACE}")
NEXT
typed = (SECONDS() - start) * 1000 / 2000
* The cell placed again: nothing was changed, nothing is asked.
TESTUI("tabledesigner", "place", 0, 1)
TESTUI("tabledesigner", "close")
? "found", found
? "restructure s", restructure, "open ms", open, "typed ms", typed
