* Directory listings: one row per entry (name, size, date, time, attributes).
a = NEW Array()
? ADIR(a, "one.txt"), ALEN(a, 1), ALEN(a, 2)
? a[1, 1], a[1, 2], TYPE("a[1, 3]"), LEN(a[1, 4]), SUBSTR(a[1, 4], 3, 1), a[1, 5]
? a.dir("  two.dat"), a[1, 1], a[1, 2]
? a.dirExt("*.dat"), ALEN(a, 2), a[1, 6], TYPE("a[1, 7]"), LEN(a[1, 8]), TYPE("a[1, 9]")
? ADIREXT(a, "one.txt"), ALEN(a, 1), ALEN(a, 2), a[1, 1]
* A larger two-dimensional array keeps its shape; only the rows found change.
t = NEW Array(3, 6)
t[3, 1] = "kept"
? ADIR(t, "two.dat"), ALEN(t, 1), ALEN(t, 2), t[1, 1], t[3, 1]
* Hidden entries need "H"; folders need "D" (alone, with no pattern: folders only).
? ADIR(a, "*.txt"), a[1, 1]
? ADIR(a, "*.txt", "H")
? ADIR(a, "sub", "D"), a[1, 1], a[1, 2], a[1, 5]
? ADIR(a, "sub\*.txt"), a[1, 1]
? ADIR(a, "*.none"), ALEN(a, 1), ALEN(a, 2)
* The volume label goes into the first element (empty when there is none).
v = {1, 2, 3}
? ADIR(v, "", "V"), "[" + v[1] + "]", v.size
TRY
  ? ADIR("not an array")
CATCH (Exception e)
  ? "ADIR", e.code, e.message
ENDTRY
