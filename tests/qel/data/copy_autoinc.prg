* CREATE ... FROM a structure with level-7 types makes a level-7 table
* (double, long and autoincrement fields need that level); a copy
* of a table with an autoincrement field goes on numbering where the source
* left off, also when the last numbers were not copied.
SET TALK OFF
USE bnum
COPY STRUCTURE EXTENDED TO s
CREATE t7 FROM s
APPEND BLANK
APPEND BLANK
APPEND BLANK
DELETE RECORD 3
COPY TO t8 FOR .NOT. DELETED()
USE t8
APPEND BLANK
LIST a
* The source's own next number (4, after its three records) goes with it.
USE bnum
COPY TO t9
USE t9
APPEND BLANK
? a
USE
