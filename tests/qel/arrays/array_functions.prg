* The array functions over 3x4 and one-dimensional arrays.
a = NEW Array(3, 4)
? ALEN(a), ALEN(a, 1), ALEN(a, 2), ALEN({1, 2})
? AELEMENT(a, 2, 3), ASUBSCRIPT(a, 7, 1), ASUBSCRIPT(a, 7, 2)
? AFILL(a, 5), a[1, 1], a[3, 4]
? AFILL(a, 0, 5, 2), a[1, 4], a[2, 1], a[2, 2], a[2, 3]
? ASCAN(a, 0), ASCAN(a, 0, 7), ASCAN(a, "x"), ASCAN(NEW Array(), 1)
d = {1, 2, 3}
? ADEL(d, 1), d[1], d[2], d[3]
? AINS(d, 2), d[1], d[2], d[3]
? AGROW(d, 1), ALEN(d)
t = NEW Array(5)
? ACOPY(d, t, 1, 2, 4), t[4], t[5]
? ARESIZE(d, 2, 2), ALEN(d, 1), ALEN(d, 2), d[1, 1], d[1, 2]
? ARESIZE(d, 3, 2, 1), d[1, 1], d[1, 2], d[3, 2]
TRY
  ? AELEMENT({1, 2}, 1, 1)
CATCH (Exception x)
  ? "AELEMENT column", x.code
ENDTRY
TRY
  ? ASUBSCRIPT(a, 13, 1)
CATCH (Exception x)
  ? "ASUBSCRIPT 13", x.code
ENDTRY
TRY
  ? ADEL(d, 1, 3)
CATCH (Exception x)
  ? "ADEL dimension 3", x.code
ENDTRY
TRY
  ? ALEN(NEW Array(2, 2, 2), 1)
CATCH (Exception x)
  ? "ALEN three dimensions", x.code
ENDTRY
TRY
  ? ALEN("abc")
CATCH (Exception x)
  ? "ALEN of a text", x.code, x.message
ENDTRY
TRY
  ? ACOPY(d, t, 1, 9)
CATCH (Exception x)
  ? "ACOPY too many", x.code
ENDTRY
