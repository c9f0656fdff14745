* Sliders and progress bars. A new Slider has the range 1 to 10 and the
* thumb at its left end (its value 0 lies below the range), automatic
* ticks below the bar; dragging the thumb fires onChange once for each
* new position; setTic, clearTics and setTicFrequency answer .F. while
* there is no window. A Progress maps its range onto the bar's: a new one
* is a quarter full, 1500 of 1000 to 2000 half, 500000 of 0 to 1000000
* about half; a value outside shows at the nearer end, and a new range
* keeps the bar's position until the value is assigned again.
f = NEW Form("Bars")
f.metric = 6
f.move(0, 0, 320, 220)
l = NEW Slider(f)
? l.value, l.rangeMin, l.rangeMax, l.tics, l.ticsPos, l.vertical, l.enableSelection, l.startSelection
? l.setTic(5), l.clearTics(.T.), l.setTicFrequency(2)
l.move(10, 10, 200, 40)
l.onChange = {; ? "change", this.value}
f.open()
? l.value
* the thumb sits at the left end, a tick below it at each value
TESTUI("pump")
? TESTUI("pixel", l, 8, 14), TESTUI("pixel", l, 30, 14), TESTUI("pixel", l, 8, 24), TESTUI("pixel", l, 28, 24)
? "drag"
* the keys move it as a drag does: each new position once
TESTUI("keys", "{RIGHT}{RIGHT}{END}{END}")
? l.value
l.value = 4
? l.value
m = NEW Slider(f)
m.move(10, 60, 200, 40)
m.tics = 1
? m.setTic(5), m.setTicFrequency(2)
* ticks at the ends and at 5 only (5 lies at x 8 + 4 * 184 / 9 = 89)
TESTUI("pump")
? TESTUI("pixel", m, 8, 24), TESTUI("pixel", m, 89, 24), TESTUI("pixel", m, 28, 24)
? m.clearTics(.T.)
TESTUI("pump")
? TESTUI("pixel", m, 89, 24)
m.enableSelection = .T.
m.startSelection = 3
m.endSelection = 7
* the channel is highlighted from 3 to 7 only
TESTUI("pump")
? TESTUI("pixel", m, 30, 13), TESTUI("pixel", m, 60, 13), TESTUI("pixel", m, 120, 13), TESTUI("pixel", m, 170, 13)
p = NEW Progress(f)
p.move(10, 110, 200, 20)
? p.value, p.rangeMin, p.rangeMax
* filled to a quarter of the inner width 198
TESTUI("pump")
? TESTUI("pixel", p, 48, 10), TESTUI("pixel", p, 52, 10)
p.rangeMin = 1000
p.rangeMax = 2000
p.value = 1500
TESTUI("pump")
? TESTUI("pixel", p, 98, 10), TESTUI("pixel", p, 102, 10)
p.rangeMin = 0
p.rangeMax = 1000000
TESTUI("pump")
? TESTUI("pixel", p, 4, 10)
p.value = 500000
TESTUI("pump")
? TESTUI("pixel", p, 98, 10), TESTUI("pixel", p, 102, 10)
p.value = 2000000
TESTUI("pump")
? p.value, TESTUI("pixel", p, 197, 10)
p.value = -5
TESTUI("pump")
? p.value, TESTUI("pixel", p, 3, 10)
f.close()
