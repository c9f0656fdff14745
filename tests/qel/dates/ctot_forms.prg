* CTOT reads a time of day: hours and minutes, seconds and hundredths, and a
* morning or afternoon mark after the seconds. The date settings do not change
* what it reads, and a date in front is no time: CTODT reads date and time.
cases = NEW Array()
cases.add("14:05")
cases.add("14:05:06")
cases.add(" 2 : 5 : 6 ")
cases.add("14:05:06.07")
cases.add("02:05:06 PM")
cases.add("12:05:06 AM")
cases.add("12:05:06 PM")
cases.add("14:05:06 PM")
cases.add("02:05 PM")
cases.add("14:05:06 XM")
cases.add("14:05:06.100")
cases.add("14:60")
cases.add("14")
cases.add("14.05.06")
cases.add("")
cases.add("01/01/2000 14:05:06")
SET HOURS TO 24
DO Show
* The date settings leave the time text alone; SET HOURS only shows it.
SET DATE BRITISH
SET MARK TO "."
SET CENTURY ON
SET HOURS TO 12
DO Show
d = CTODT("01.01.2000 14:05:06")
? DTTOC(d), TTOC(DTTOT(d)), TTOC(CTOT(TTOC(DTTOT(d))))
PROCEDURE Show
  PRIVATE i, t
  FOR i = 1 TO ALEN(cases)
    t = CTOT(cases[i])
    ? "[" + cases[i] + "]", "[" + TTOC(t, 1) + "]", HOUR(t), MINUTE(t), SECOND(t)
  NEXT
RETURN
