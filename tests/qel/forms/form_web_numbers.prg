* A number posted back by a web form is read as the page showed it: the
* thousands separators of the field's picture are passed over, so a value
* typed in that form (or sent back unchanged) reaches the field. A text
* that is no number leaves the field as it was.
PUBLIC f
f = NEW Form("W")
f.amount = NEW EntryField(f)
f.amount.picture = "99,999.99"
f.amount.value = 1500.5
f.count = NEW EntryField(f)
f.count.value = 7
f.open()
DO Post WITH "AMOUNT=2,000.25" + CHR(0) + "COUNT=1,234"
DO Post WITH "AMOUNT= 1,500.50 "
DO Post WITH "AMOUNT=12,x" + CHR(0) + "COUNT=,"
f.close()

PROCEDURE Post(fields)
   TESTUI("web", f, "submit", "W" + CHR(0) + fields + CHR(0) + CHR(0))
   ? f.amount.value, f.count.value
RETURN
