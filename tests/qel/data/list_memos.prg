* LIST and DISPLAY of memo fields: a listing of all fields shows each memo
* field's state (MEMO when it holds text, memo when empty); a listed memo
* expression shows its text at SET MEMOWIDTH, the lines past the first on
* continuation lines under its column.
CREATE TABLE m (id NUMERIC(2,0), notes BLOB(10,1), tag CHAR(3))
USE m
APPEND BLANK
REPLACE id WITH 1, tag WITH "one", notes WITH "a memo text long enough to wrap at the width" + CHR(13) + CHR(10) + "second line"
APPEND BLANK
REPLACE id WITH 2, tag WITH "two"
LIST
SET MEMOWIDTH TO 16
LIST id, notes, tag
GO 1
DISPLAY notes, id
SET HEADINGS ON
LIST OFF
