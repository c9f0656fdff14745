* The Math class: methods answer 0 where the built-in functions fail.
m = NEW Math()
? m.round(2.5), m.round(-2.5), m.round(0), m.round(2.4999), m.round(1e20)
* min answers its second argument for equal values, max its first.
? m.min(1, 1.0), m.max(1, 1.0), m.min(2, 1), m.max(1, 2), m.min("b", "a")
? m.tan(0), m.tan(m.PI / 2), m.tan(m.PI), m.log(0), m.log(-1), m.sqrt(-1), m.acos(2), m.asin(-2)
? m.sqrt(16), m.pow(2, 10), m.exp(0), m.log(m.E), m.atn2(0, 0), m.atn2(1, 1) * 4
? m.sin(m.PI), m.cos(m.PI / 2), m.dtor(180), m.rtod(m.PI)
? m.int(3.9), m.int(-3.9), m.int(1e12), m.int(7), TYPE("m.int('x')")
? m.ceil(2.1), m.floor(-2.1), m.ceil(3), m.floor(3)
? m.abs(-3), m.abs(-2.5), m.abs("x"), m.abs(2)
? m.PI, m.E, m.LN10, m.LN2, m.SQRT2, m.SQRT1_2, m.LOG2E, m.LOG10E
* An overflow gives the not-a-number value, not an error.
? m.exp(1000) == m.exp(1000), m.pow(10, 400) == m.pow(10, 400)
r = m.random(1)
? r >= 0 .AND. r < 1, m.random() <> r
TRY
  m.PI = 3
CATCH (Exception e)
  ? "PI", e.code
ENDTRY
TRY
  ? m.max(1)
CATCH (Exception e)
  ? "max", e.code, e.message
ENDTRY
TRY
  ? m.sqrt(1, 2)
CATCH (Exception e)
  ? "sqrt", e.code, e.message
ENDTRY
* TAN() and SQRT() of the built-in functions differ by design.
? m.tan(PI() / 2), TAN(PI() / 2) == TAN(PI() / 2)
