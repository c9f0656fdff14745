* Associative arrays: keys to values, walked in map order.
a = NEW AssocArray()
a["one"] = 1
a["two"] = 2
a["three"] = 3
? a.count(), a["two"], a.isKey("two"), a.isKey("TWO")
? a.removeKey("two"), a.count(), a.isKey("two"), a.removeKey("two")
a["four"] = "4th"
a["five"] = {5, 55}
k = a.firstKey
DO WHILE TYPE("k") == "C"
  ? k, a[k]
  k = a.nextKey(k)
ENDDO
? a["five"][2], a.nextKey("absent")
a["one"] += 10
? a["one"], a.count()
* Keys are texts: a number names the key of its display text.
a[7] = "seven"
? a.isKey(7), a.isKey("7"), a[7]
* Reading an absent key is an error and creates nothing.
TRY
  ? a["nine"]
CATCH (Exception e)
  ? "absent", e.code, a.count(), a.isKey("nine")
ENDTRY
TRY
  ? a.isKey(NULL)
CATCH (Exception e)
  ? "null key", e.code, e.message
ENDTRY
TRY
  ? a["x", "y"]
CATCH (Exception e)
  ? "two keys", e.code
ENDTRY
? a.removeKey(NULL), a.removeAll(), a.count(), a.firstKey
e = NEW AssocArray()
? e.firstKey, e.count(), e.className
e["again"] = .T.
? e.firstKey, e["again"]
