* A SpinBox steps its value with Up and Down within a required range,
* fires onChange for every step and beeps where a bound holds the value;
* spinOnly refuses typing but not Tab or the arrows; a typed value outside
* the range is replaced by the nearer bound when the box is left.
SET BELL ON
PUBLIC changes
changes = 0
f = NEW Form()
s = NEW SpinBox(f)
s.onChange = {; changes = changes + 1}
e = NEW EntryField(f)
? s.className, s.value, s.step, s.rangeMin, s.rangeMax, s.rangeRequired, s.spinOnly
? "[" + s.validErrorMsg + "]"
s.rangeMin = 1
s.rangeMax = 10
s.rangeRequired = .T.
s.value = 10
f.open()
* A box whose width was not set is as wide as its value and button need.
? "width:", s.width, e.width
TESTUI("focus", s)
beeps = TESTUI("beeps")
TESTUI("keys", "{UP}")
? "up at max:", s.value, changes, TESTUI("beeps") - beeps
TESTUI("keys", "{DOWN}")
? "down:", s.value, changes, TESTUI("beeps") - beeps
* Typing 50 into the range 1 to 10 and leaving: 10, onChange, a beep, the
* focus stays.
changes = 0
beeps = TESTUI("beeps")
TESTUI("keys", "50")
TESTUI("keys", "{TAB}")
? "typed 50:", s.value, changes, TESTUI("beeps") - beeps, TESTUI("focus") == s
TESTUI("focus", s)
* Without rangeRequired the range does not hold.
s.rangeRequired = .F.
s.value = 100
TESTUI("keys", "{UP}")
? "past 100:", s.value
* A fractional step gives a number; an integer at its top becomes a number.
s.step = 0.5
s.value = 1
TESTUI("keys", "{UP}")
? "half step:", s.value, TYPE("s.value")
s.step = 1
s.value = 2147483647
TESTUI("keys", "{UP}")
? "overflow:", s.value
* A date steps by days; a bound of another kind is ignored.
s.rangeRequired = .T.
s.value = {02/28/2024}
TESTUI("keys", "{UP}{UP}")
? "date:", DTOS(s.value)
s.value = CTOD("")
TESTUI("keys", "{UP}")
? "blank date is today:", s.value = DATE()
s.rangeMin = {01/01/2024}
s.value = 5
TESTUI("keys", "{UP}")
? "date bound on a number:", s.value
* spinOnly: a digit beeps and changes nothing, the arrows still step.
s.rangeMin = 1
s.spinOnly = .T.
changes = 0
beeps = TESTUI("beeps")
TESTUI("keys", "7")
? "spinOnly digit:", s.value, changes, TESTUI("beeps") - beeps
TESTUI("keys", "{DOWN}")
? "spinOnly down:", s.value, changes
TESTUI("keys", "{TAB}")
? "spinOnly tab leaves:", TESTUI("focus") == e
* value takes numbers and dates only.
TRY
  s.value = .T.
CATCH (Exception ex)
  ? ex.code, ex.message
ENDTRY
f.close()
* Linking sets the range from a number or a date; any other kind of value
* is no link at all.
CREATE TABLE stock (qty NUMERIC(5), due DATE, name CHAR(8))
INSERT INTO stock (qty, due, name) VALUES (7, '2024-12-31', 'bolt')
q = NEW Query()
q.sql = "select * from stock"
q.active = .T.
g = NEW Form()
t = NEW SpinBox(g)
t.dataLink = q.rowset.fields["qty"]
? "number link:", t.rangeMin, t.rangeMax, t.value
u = NEW SpinBox(g)
u.dataLink = q.rowset.fields["due"]
? "date link:", DTOS(u.rangeMin), DTOS(u.rangeMax)
TRY
  t.dataLink = q.rowset.fields["name"]
CATCH (Exception ex)
  ? ex.code, ex.message, "[" + t.dataLink + "]"
ENDTRY
q.active = .F.
* The up-down button at the right edge steps as the keys do, also with
* spinOnly, and takes the focus for the box.
h = NEW Form()
h.metric = 6
h.move(0, 0, 300, 200)
b = NEW SpinBox(h)
b.move(10, 10, 100, 24)
b.value = 5
b.spinOnly = .T.
c = NEW EntryField(h)
c.move(10, 50, 100, 24)
h.open()
TESTUI("focus", c)
TESTUI("click", b, 88, 4)
? "button up:", b.value, TESTUI("focus") == b
TESTUI("click", b, 88, 16)
TESTUI("click", b, 88, 16)
? "button down twice:", b.value
h.close()
