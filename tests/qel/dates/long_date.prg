* Long dates on a Western host: every format is the locale's long date but
* the short date of format 2.
d = CTOD("01/08/1989")
? DTOCL(d)
? DTOCL(d, 2), DTOCL(d, 4), DTOCL(d, 9)
? LEN(TIMEL(3)), LEN(TIMEL(2))
? DTOCL(1)
