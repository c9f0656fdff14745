* Long dates on a Japanese host (code page 932, pinned by far_east.env),
* SET CENTURY OFF: the era changes between 7 and 8 January 1989.
? DTOCL(CTOD("01/07/1989"))
? DTOCL(CTOD("01/08/1989"))
? DTOCL(CTOD("01/05/1996"), 3), DTOCL(CTOD("01/05/1996"), 4), DTOH(CTOD("01/05/1996"), 5)
? DTOCL(CTOD("05/01/2019")), DTOCL(CTOD("01/01/2088"))
? DTOCL(CTOD("01/07/1989"), 1)
? "[" + DTOCL(CTOD("")) + "]"
? LEN(TIMEL()), LEN(TIMEL(0))
* With four-digit years the Western year is shown, no era.
SET CENTURY ON
? DTOCL(CTOD("01/07/1989")), DTOCL(CTOD("01/05/1996"), 3)
? "[" + DTOCL(CTOD("")) + "]"
SET TIME TO "12:05:09"
? TIMEL(2), TIMEL(3), TIMEL(4), TIMEL(1)
