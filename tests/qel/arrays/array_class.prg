* Array literals, NEW Array, elements, the size and dimensions properties.
a = {1, 2, 3}
? a[2], a.size, a.dimensions
? a
b = NEW Array(3, 4)
? b.size, b.dimensions
b[2, 3] = 7
* Only the final position is checked: b[1, 7] is element 7.
? b[2, 3], b[7], b[1, 7]
? b.element(2, 3), b.subscript(7, 2), b.subscript(7, 1)
e = NEW Array()
? e.size, e.dimensions
e.size = 10
? e.size, e[10]
? e.add("x"), e[11]
e.size = 0
? e.size
z = NEW Array(0)
? z.size, z.dimensions
TRY
  b.size = 10
CATCH (Exception x)
  ? "size on 3x4", x.code
ENDTRY
TRY
  z.fill(1)
CATCH (Exception x)
  ? "fill empty", x.code
ENDTRY
TRY
  ? a[0]
CATCH (Exception x)
  ? "a[0]", x.code
ENDTRY
TRY
  ? b[4, 1]
CATCH (Exception x)
  ? "b[4, 1]", x.code
ENDTRY
TRY
  c = NEW Array(0, 3)
CATCH (Exception x)
  ? "0 x 3", x.code
ENDTRY
TRY
  c = NEW Array(100000, 100000)
CATCH (Exception x)
  ? "huge", x.code
ENDTRY
TRY
  ? a.delete()
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
TRY
  ? a.delete(1, 1, 1)
CATCH (Exception x)
  ? x.code, x.message
ENDTRY
