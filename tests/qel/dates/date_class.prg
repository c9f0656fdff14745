* The Date class in the Eastern US zone (TZ pinned by date_class.env).
* Dates from parts: month 0-based, day 0 the last of the month before,
* two-digit years in the SET EPOCH window.
a = NEW Date(2000, 0, 1)
? a.toString(), a.getMonth(), a.year, a.month, a.date, a.day, a.hour
? NEW Date(99, 11, 31).toString()
? NEW Date(2000, 0).toString()
? NEW Date(2000, 0, 1, 25, 61, 61, 1001).toString()
* The zone offset in winter and in summer, and milliseconds since 1970 UTC.
? a.getTimezoneOffset(), NEW Date(2000, 6, 15).getTimezoneOffset()
z = NEW Date(0)
? z.getTime(), z.hour, z.toString()
? NEW Date(1797363000000).toString()
* Setters carry over into the next larger part and answer toString.
m = NEW Date(2000, 0, 31)
? m.setMonth(12)
? NEW Date(2000, 2, 15).setDate(0)
s = NEW Date(2000, 0, 1, 10, 20, 30, 250)
? s.setSeconds(5), s.getTime() % 1000
? s.setHours(-1)
? s.setYear(98), s.getYear()
? s.setTime(0)
* Assigning the properties: the year below 100 is in the 1900s, parts carry.
p = NEW Date(2000, 0, 31, 10, 0)
p.year = 1
p.month = 13
? p.toString()
p.hour = 30
p.minute = -1
p.second = 61
? p.toString(), p.year, p.month, p.date, p.hour, p.minute, p.second
* Texts.
g = NEW Date(2026, 11, 15, 14, 30)
? g.toGMTString()
? g.toLocaleString()
? NEW Date(2026, 6, 4, 9, 5, 7).toString()
* Parsing: platform-style texts, the fallback with zone names and offsets.
? g.parse("Tue Dec 15 14:30:00 EST 2026") = g.getTime()
? g.parse("Tue, 15 Dec 2026 19:30:00 GMT") = g.getTime()
? g.parse("Tue Dec 15 11:30:00 PST 2026") = g.getTime()
? NEW Date("Dec 15 2026 14:30 EDT").toString()
? NEW Date("12/15/2026 2:30 PM").toString()
? NEW Date("2026-12-15 14:30:00").toString()
? NEW Date("December 15, 2026").toString()
? NEW Date("15 Dec 2026 GMT+0100").toString()
? NEW Date("no date").toString(), g.parse("no date")
* The hour that daylight time skips moves forward.
? NEW Date(2026, 2, 8, 2, 30).toString()
* UTC takes the parts as universal time.
? g.UTC(2000, 0, 1), g.UTC(2026, 11, 15, 19, 30)
* Date values used as objects, and Date objects used as dates.
x = CTOD("01/02/2000")
? x.year, x.getDay(), x.toGMTString()
? DTOS(g), YEAR(g), DOW(g)
b = CTOD("01/01/100 BC")
? b.year, b.toString()
* Parts far out of range give the blank date-time (milliseconds 0).
f = NEW Date(2000, 2147483647, 1)
? f.getTime(), f.year, NEW Date(2000, 0, 1).setMonth(2147483647), NEW Date(1e300).getTime()
* Errors: the read-only day, too many parts.
try
  a.day = 3
catch (exception e)
  ? e.code
endtry
try
  q = NEW Date(1, 2, 3, 4, 5, 6, 7, 8)
catch (exception e)
  ? e.code, e.message
endtry
