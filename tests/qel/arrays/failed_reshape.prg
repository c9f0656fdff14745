* A resize or grow that fails leaves the array as it was, also a temporary
* array whose only reference the failing call held (the failure freed it
* and the restore then wrote into freed memory).
TRY
  ? ARESIZE(NEW Array(3), 2000000000)
CATCH (Exception e)
  ? "aresize", e.code
ENDTRY
TRY
  ? NEW Array(3).resize(70000, 70000)
CATCH (Exception e)
  ? "resize", e.code
ENDTRY
TRY
  ? AGROW(NEW Array(1000000, 4295), 2)
CATCH (Exception e)
  ? "agrow", e.code
ENDTRY
a = NEW Array(2, 3)
a[2, 3] = "kept"
TRY
  ? ARESIZE(a, 2000000000, 2)
CATCH (Exception e)
  ? e.code, ALEN(a, 1), ALEN(a, 2), a[2, 3]
ENDTRY
? ARESIZE(a, 3, 3, 1), a[2, 3], AGROW(a, 2), a[2, 3], ALEN(a, 2)
? sub()
FUNCTION sub
  TRY
    ? ARESIZE(NEW Array(3), -5)
  CATCH (Exception e)
    ? "in a routine", e.code
  ENDTRY
  RETURN ARESIZE(NEW Array(3), 2000000000)
