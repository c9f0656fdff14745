* Index limits and errors: key texts of 221 characters (57), eleven index
* files (47), order numbers out of range (48), unknown tags (53), the natural
* order under SET TALK, SET UNIQUE, an existing tag under SET SAFETY (the
* unattended answer keeps it), REINDEX without indexes, CLOSE INDEXES
* keeping the production index, and a key that fails on the third record.
USE people EXCLUSIVE
TRY
   INDEX ON name+"                                                                                                                                                                                                                      " TAG long
CATCH (Exception e)
   ? "221:", e.code, TAGCOUNT()
ENDTRY
INDEX ON name+"                                                                                                                                                                                                                     " TAG k220
? "220:", TAGCOUNT(), TAG(), LEN(KEY())
TRY
   SET INDEX TO a, b, c, d, e, f, g, h, i, j, k
CATCH (Exception e)
   ? "11 files:", e.code, TAGCOUNT()
ENDTRY
TRY
   SET ORDER TO 2
CATCH (Exception e)
   ? "order 2:", e.code
ENDTRY
TRY
   SET ORDER TO TAG nosuch
CATCH (Exception e)
   ? "nosuch:", e.code, e.message
ENDTRY
SET TALK ON
SET ORDER TO 0
SET TALK OFF
SET UNIQUE ON
INDEX ON name TAG uname
? "unique:", UNIQUE(), TAGCOUNT()
SET UNIQUE OFF
INDEX ON age TAG uname
? "kept:", KEY(), TAGCOUNT()
REINDEX
SET ORDER TO 0
CLOSE INDEXES
? "close:", TAGCOUNT()
TRY
   INDEX ON IIF(RECNO() = 3, 1 / "x", name) TAG bad
CATCH (Exception e)
   ? "bad key:", e.code, TAGCOUNT()
ENDTRY
USE
* REPLACE ... REINDEX and REINDEX keep every tag and the record.
USE people EXCLUSIVE
SET ORDER TO TAG uname
GO 2
REPLACE ALL age WITH age + 1 REINDEX
? "replaced:", TAGCOUNT(), ORDER(), RECNO(), SEEK("CID"), age
GO 1
REINDEX
? "reindex:", TAGCOUNT(), RECNO(), SEEK("BOB"), age
USE crew
REINDEX
? "no indexes:", TAGCOUNT()
USE
