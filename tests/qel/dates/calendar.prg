* Date parts, names and texts of fixed dates (SET DATE AMERICAN, CENTURY OFF).
d = CTOD("01/02/2000")
? DTOS(d), DOW(d), YEAR(d), MONTH(d), DAY(d)
? CDOW(d), CMONTH(d), DTOC(d)
? DMY(CTOD("03/15/2004")), MDY(CTOD("03/05/2004"))
? DTOS(CTOD("12/31/1999") + 1), CTOD("03/01/2000") - CTOD("02/01/2000")
? DOW(CTOD("01/08/2000")), CDOW(CTOD("01/08/2000")), CMONTH(CTOD("12/25/2001"))
* A text that is no date gives the blank date.
e = CTOD("hello")
? "[" + DTOS(e) + "]", "[" + DTOC(e) + "]", DOW(e), DAY(e), YEAR(e), CDOW(e)
* Times.
t = CTOT("12:30:15.25")
? HOUR(t), MINUTE(t), SECOND(t), SECOND(t, 1), TTOC(t), TTOC(t, 1)
? ELAPSED("10:00:10", "10:00:00"), ELAPSED("10:00:10", "10:00:00", 1), ELAPSED("10:00:10", "bad")
x = CTODT("01/02/2000 08:05:09")
? DTTOC(x), DTOS(DTTOD(x)), TTOC(DTTOT(x)), DTTOC(DTODT(d))
? LEN(TIME()), LEN(TIME(1))
