* Edges of the array class and functions.
a = NEW Array(3, 4)
? ALEN(a, 3)
? a.element(2, 3), a.subscript(7, 2), ASUBSCRIPT(a, 7, 1), AELEMENT(a, 3, 4)
* Null keys compare as incomparable both ways: the sort stays in bounds.
n = {3, NULL, 1, NULL, 2, NULL}
? ASORT(n), ALEN(n), ASCAN(n, 1) > 0, ASCAN(n, 2) > 0, ASCAN(n, 3) > 0
d = {"b", NULL, "a"}
? d.sort(1, 3, 1), ALEN(d)
* Sizes whose cells would pass 4 gigabytes fail with 193, others need memory.
TRY
  b = NEW Array(214748365)
CATCH (Exception e)
  ? "elements", e.code
ENDTRY
TRY
  b = NEW Array()
  b.size = 214748365
CATCH (Exception e)
  ? "size", e.code, b.size
ENDTRY
TRY
  b = NEW Array(65536, 65536)
CATCH (Exception e)
  ? "rows x columns", e.code
ENDTRY
* AELEMENT checks the row of a one-dimensional array; element() does not.
TRY
  ? AELEMENT({1, 2}, 3)
CATCH (Exception e)
  ? "AELEMENT row", e.code
ENDTRY
? {1, 2}.element(3)
* The file dialog answers cancel without a frame: the array is emptied.
g = {1, 2}
? g.getFile("*.prg", "Open"), g.size, g.dimensions
TRY
  ? g.getFile("a", "b", .T., "c", "d")
CATCH (Exception e)
  ? "getFile", e.code, e.message
ENDTRY
* No table is open in the selected work area.
f = NEW Array(2, 2)
TRY
  ? AFIELDS(f)
CATCH (Exception e)
  ? "AFIELDS", e.code, e.message, ALEN(f)
ENDTRY
TRY
  ? f.fields()
CATCH (Exception e)
  ? "fields", e.code
ENDTRY
* A start at the 32-bit limits is refused, its default count not wrapped.
starts = { ;
  {|| ASORT(NEW Array(3), -2147483648)}, ;
  {|| NEW Array(3).sort(2147483647)}, ;
  {|| ASCAN({1, 2}, 1, -2147483648)}, ;
  {|| AFILL({1, 2}, 1, -2147483648)}, ;
  {|| ACOPY({1, 2}, {3, 4}, -2147483648)}, ;
  {|| NEW Array(3).scan(1, -2147483648)}, ;
  {|| NEW Array(3).fill(1, -2147483648)} }
FOR i = 1 TO ALEN(starts)
  TRY
    ? starts[i]()
  CATCH (Exception e)
    ? "start", i, e.code
  ENDTRY
NEXT
