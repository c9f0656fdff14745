* A ScrollBar: its thumb is its value. The range keeps below 32767; an
* arrow or a page click moves by one and a move that would leave the
* range changes nothing; each applied step and each assignment of value
* (a change or not) fires onChange; releasing the left button over it
* fires onLeftMouseUp once. Linked to a numeric field it writes each new
* position into it; a link to a character field is cleared and raises 188.
CREATE TABLE bars (n NUMERIC(5,0), c CHAR(5))
USE bars
APPEND BLANK
REPLACE n WITH 7
f = NEW Form("Bars")
f.metric = 6
f.move(0, 0, 300, 200)
s = NEW ScrollBar(f, "bar")
? s.className, s.vertical, s.rangeMin, s.rangeMax, s.value, s.width, s.height
s.rangeMax = 40000
? s.rangeMax
s.rangeMax = 10
s.onChange = {; ? "change", this.value}
s.onLeftMouseUp = {|fl, x, y| Show("up", x, y)}
f.open()
s.value = 10
s.value = 10
? "lower arrow at the end"
TESTUI("click", s, s.width / 2, s.height - 3)
s.value = 1
? "lower arrow"
TESTUI("click", s, s.width / 2, s.height - 3)
? "page below the thumb"
TESTUI("click", s, s.width / 2, s.height - 30)
? "upper arrow twice"
TESTUI("click", s, s.width / 2, 3)
TESTUI("click", s, s.width / 2, 3)
? s.value
s.onChange = NULL
s.onLeftMouseUp = NULL
s.dataLink = "bars->n"
? s.value, s.dataLink
TESTUI("click", s, s.width / 2, s.height - 3)
? n, s.value
TRY
   s.dataLink = "bars->c"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? "[" + s.dataLink + "]"
TESTUI("click", s, s.width / 2, s.height - 3)
? n, s.value
s.vertical = .F.
? s.vertical, s.width, s.height
s.vertical = .T.
? s.vertical, s.width, s.height
f.close()

FUNCTION Show(w, x, y)
? w, x, y
RETURN .T.
