* Indexes end to end: a production tag made by INDEX ON sets the table's
* production-index flag and serves SEEK and FIND (exact, partial with SET
* EXACT OFF, nearest with SET NEAR ON, end of table without); new and changed
* records are found through it; a .ndx of numeric keys; the index functions.
USE people EXCLUSIVE
INDEX ON name TAG name
SEEK "BOB"
? FOUND(), RECNO()
SET EXACT OFF
SEEK "BO"
? "BO", FOUND(), RECNO()
SET NEAR ON
SEEK "BZ"
? "BZ near", FOUND(), RECNO(), EOF()
SET NEAR OFF
SEEK "BZ"
? "BZ", FOUND(), EOF()
FIND [BOB]
? "FIND [BOB]", FOUND(), RECNO()
FIND BOB
? "FIND BOB", FOUND(), RECNO()
? SEEK("CID"), RECNO(), SEEK("ZED"), KEYMATCH("ANN"), KEYMATCH("ANN", 0), KEYMATCH("ZED"), RECNO()
APPEND BLANK
REPLACE name WITH "AAA"
SEEK "AAA"
? "AAA", FOUND(), RECNO()
GO TOP
? "top", RECNO(), name
SET SAFETY OFF
DELETE FOR name = "BOB"
PACK
GO TOP
? "packed:"
DO WHILE .NOT. EOF()
   ?? " " + TRIM(name)
   SKIP
ENDDO
? SEEK("ANN"), SEEK("CID"), SEEK("AAA"), SEEK("BOB")
* A single-index file of numbers.
INDEX ON age TO agex
GO TOP
? "agex top", name, age
? TAGCOUNT(), TAGCOUNT("people.mdx"), ORDER(), NDX(1), MDX(1)
? KEY(), "[" + KEY(0) + "]", TAG(1), TAG(2), TAG("people.mdx", 1), TAG(1, "A")
? TAGNO(":NAME:"), TAGNO("agex"), TAGNO(), UNIQUE(), DESCENDING()
SEEK 27
? "27", FOUND(), name
CLOSE INDEXES
? TAGCOUNT(), "[" + ORDER() + "]"
SET INDEX TO agex
GO TOP
? "SET INDEX", ORDER(), name
SET ORDER TO TAG name
GO TOP
? ORDER(), name
SET ORDER TO 0
GO TOP
? "[" + ORDER() + "]", RECNO()
USE
USE people
? TAGCOUNT(), "[" + ORDER() + "]"
USE
