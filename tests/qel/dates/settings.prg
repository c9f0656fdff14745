* Dates and times under SET EPOCH, CENTURY, MARK, DATE and HOURS.
SET EPOCH TO 1950
? DTOS(CTOD("01/02/49")), DTOS(CTOD("01/02/50")), DTOS(CTOD("01/02/049"))
? DOW(CTOD("01/02/2000")), CDOW(CTOD("01/02/2000")), DOW(CTOD(""))
? DMY(CTOD("03/15/2004")), MDY(CTOD("03/05/2004"))
* Years before year 1.
SET CENTURY ON
b = CTOD("1/1/100 BC")
? DTOC(b), "[" + DTOS(b) + "]", YEAR(b), DMY(b)
SET MARK TO "-"
SET DATE JAPAN
? DTOC(CTOD("2000/12/31")), DTOC(CTOD(""))
SET DATE AMERICAN
SET MARK TO
SET CENTURY OFF
* Times: hundredths as written, designators only after the seconds.
SET HOURS TO 12
? TTOC(CTOT("13:05:09.07"), 1), TTOC(CTOT("00:00:00"))
? TTOC(CTOT("12:30:15.5"), 1), "[" + TTOC(CTOT("12:00 AM")) + "]", TTOC(CTOT("12:00:00 AM"))
SET HOURS TO 24
? TTOC(CTOT("12:30:00 PM")), "[" + TTOC(CTOT("00:30:00 PM")) + "]", "[" + TTOC(CTOT("24:00:00")) + "]"
* A two-digit year of a Date follows SET EPOCH as well.
SET EPOCH TO 2000
? DTOS(NEW Date(99, 11, 31)), DTOS(CTOD("12/31/99"))
* The locale's time formats at a time set for this program.
SET TIME TO "12:05:00"
? LEFT(TIMEL(1), 4), LEFT(TIMEL(2), 5), LEFT(TIMEL(3), 5), LEFT(TIMEL(4), 5), LEFT(TIMEL(0), 5)
