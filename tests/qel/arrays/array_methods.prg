* The methods that move elements, rows and columns; false marks an empty cell.
a = {1, 2, 3}
? a.delete(2), a[1], a[2], a[3]
a = {1, 2, 3}
? a.insert(1), a[1], a[2], a[3]
m = NEW Array(2, 3)
FOR i = 1 TO 6
  m[i] = i
NEXT
? m.delete(2, 2), m[1, 1], m[1, 2], m[1, 3], m[2, 1], m[2, 2], m[2, 3]
FOR i = 1 TO 6
  m[i] = i
NEXT
? m.insert(1, 1), m[1, 1], m[1, 3], m[2, 1], m[2, 3]
g = {1, 2, 3}
? g.grow(2), g.dimensions, g.size, g[1, 1], g[3, 1], g[3, 2]
g = {1, 2, 3}
? g.grow(1), g.size
r = NEW Array(3, 3)
FOR i = 1 TO 9
  r[i] = i
NEXT
? r.resize(2, 2, 1), r[1, 1], r[1, 2], r[2, 1], r[2, 2]
r = NEW Array(3, 3)
FOR i = 1 TO 9
  r[i] = i
NEXT
? r.resize(2), ALEN(r, 1), ALEN(r, 2), r[2, 3]
f = NEW Array(5)
? f.fill(7, 2, 3), f[1], f[2], f[4], f[5]
? {1, 2, 3}.scan("x"), {1, "x", 3}.scan("x"), {1, 2, 3}.scan(3, 1, 2)
TRY
  ? a.grow(3)
CATCH (Exception x)
  ? "grow(3)", x.code
ENDTRY
TRY
  ? a.delete(4)
CATCH (Exception x)
  ? "delete(4)", x.code
ENDTRY
TRY
  ? a.element(1, 1)
CATCH (Exception x)
  ? "element of one dimension", x.code
ENDTRY
TRY
  ? NEW Array(2, 2, 2).fill(1)
CATCH (Exception x)
  ? "three dimensions", x.code
ENDTRY
