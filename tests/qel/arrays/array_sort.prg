* ASORT and sort(): the key column and first row come from the start element.
s = NEW Array(10, 2)
FOR i = 1 TO 10
  s[i, 1] = 11 - i
  s[i, 2] = i
NEXT
* From element 3 (row 2, column 1): rows 2 to 10 by column 1; row 1 stays.
? ASORT(s, 3)
FOR i = 1 TO 10
  ? s[i, 1], s[i, 2]
NEXT
* From element 4 (row 2, column 2), descending.
? s.sort(4, 9, 1), s[1, 2], s[2, 2], s[10, 2]
b = {3, 1, 2}
? ASORT(b), b[1], b[2], b[3]
? ASORT(b, 1, 3, 1), b[1], b[2], b[3]
c = {"pear", "Apple", "fig"}
? c.sort(), c[1], c[2], c[3]
* Numbers equal in their first 10 digits are equal keys: the merge keeps order.
n = {1.00000000002, 1.00000000001, 0.5, -2, 0}
? ASORT(n), n[1], n[2], n[3], n[4] - n[5] > 0
TRY
  ? ASORT({1, "x"})
CATCH (Exception x)
  ? "mixed keys", x.code, x.message
ENDTRY
TRY
  ? ASORT(b, 1, 3, 2)
CATCH (Exception x)
  ? "order 2", x.code
ENDTRY
? ASORT(b, 1, 0), ASORT({.T., .F.})
