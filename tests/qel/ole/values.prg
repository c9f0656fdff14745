* Values to and from the server: the VARIANT type each value becomes, arrays
* as SAFEARRAYs both ways, dates as text, texts with zeros inside.
o = NEW OleAutoClient("Vorn.TestAuto")
? o.TypeOf(1), o.TypeOf(1.5), o.TypeOf("a"), o.TypeOf(.T.), o.TypeOf(DATE())
? o.TypeOf({1, 2, 3}), o.TypeOf({"a", "b"}), o.TypeOf(o)
? TYPE("o.Dates()"), o.Dates()
a = o.Bounds5()
? ALEN(a), a[1], a[2], a[3]
? LEN(o.ZeroText())
t = o.Texts()
? ALEN(t), LEN(t[1]), t[1], t[2]
? o.Strange()
b = {1, 2, 3}
? o.Fill(b)
? ALEN(b), b[1], b[2]
TRY
   DECLARE m[2, 2]
   ? o.TypeOf(m)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   ? o.TwoDims()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   ? o.NoSize()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
