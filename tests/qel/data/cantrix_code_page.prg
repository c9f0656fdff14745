* A .db table keeps the code page of its texts: one copied from a DBF of
* code page 437 names 437 in its header and holds the same bytes, reads
* back the same characters, takes new ones in that code page and copies
* back into a DBF of that code page.
SET TALK OFF
USE dos437
COPY TO dos TYPE CANTRIX
USE dos.db
LIST
APPEND BLANK
REPLACE name WITH "Ökö", n WITH 3
USE
USE dos.db
LIST
COPY TO back
USE back
LIST
