* Dates, date-times and times typed into the inspector's template editor:
* digits go over the fixed separators, a typed change shows black on yellow
* until it is committed or reverted, a refused value is reported and stays
* in the editor, and times are typed on the 24-hour clock whatever SET HOURS.
SET DATE AMERICAN
SET HOURS TO 12
f = NEW Form()
f.D = NEW EntryField(f)
f.D.value = CTOD("01/01/2020")
f.S = NEW EntryField(f)
f.S.value = CTODT("01/02/2020 09:30:00")
f.T = NEW EntryField(f)
f.T.value = CTOT("13:30:00")
inspect(f.D)
? TESTUI("expandall", .T.) > 0
? TESTUI("rowflags", "value"), TESTUI("editrow", "value")
? TESTUI("editor")
* Typed over the selected value: the month 13 is refused with its message,
* and the typed text stays, still modified.
TESTUI("keys", "13012020")
? TESTUI("editor")
TESTUI("keys", "{ENTER}")
? TESTUI("editor"), f.D.value
TESTUI("keys", "{HOME}0215{ENTER}")
? TESTUI("editor"), f.D.value
* Escape puts the value back and keeps the typed text as a recent one.
TESTUI("keys", "{HOME}07")
? TESTUI("editor")
TESTUI("keys", "{ESC}")
? TESTUI("editor"), f.D.value, TESTUI("rowflags", "value")
* A date-time: the date, a blank and the time.
inspect(f.S)
? TESTUI("expandall", .T.) > 0
? TESTUI("rowflags", "value"), TESTUI("editrow", "value")
TESTUI("keys", "{HOME}030520201745{ENTER}")
? TESTUI("editor"), f.S.value
* A time: hour 25 is refused, 08:05 is taken with the seconds kept.
inspect(f.T)
? TESTUI("expandall", .T.) > 0
? TESTUI("rowflags", "value"), TESTUI("editrow", "value")
TESTUI("keys", "{HOME}25{ENTER}")
? TESTUI("editor"), f.T.value
TESTUI("keys", "{HOME}0805{ENTER}")
? TESTUI("editor"), f.T.value
