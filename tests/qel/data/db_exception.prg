* DbException: NEW DbException() has an empty errors array; the failure of
* an engine call inside TRY carries one whose ErrorArray holds the engine's
* entry, reached by its name "0" and by number 1 alike. The ErrorArray is
* read-only: numbers outside 1..size and unknown names raise 193, a key
* that is neither text nor number 163, assignment to an element, to size or
* to the exception's errors 282, and it has no delete.
? NEW DbException().errors.size
TRY
   SELECT * FROM nosuch
CATCH (DbException e)
   ? e.errors.size, e.errors[1].nativeCode, e.errors["0"] == e.errors[1]
   ? e.errors.className, e.errors.parent == e
ENDTRY
a = e.errors
TRY
   x = a[0]
CATCH (Exception x)
   ? "index 0", x.code
ENDTRY
TRY
   x = a[2]
CATCH (Exception x)
   ? "index 2", x.code
ENDTRY
TRY
   x = a["1"]
CATCH (Exception x)
   ? "name 1", x.code
ENDTRY
TRY
   x = a[.T.]
CATCH (Exception x)
   ? "logical key", x.code
ENDTRY
TRY
   a[1] = 5
CATCH (Exception x)
   ? "assign element", x.code
ENDTRY
TRY
   a.size = 3
CATCH (Exception x)
   ? "assign size", x.code
ENDTRY
TRY
   a.delete(1)
CATCH (Exception x)
   ? "delete", x.code
ENDTRY
TRY
   e.errors = 5
CATCH (Exception x)
   ? "assign errors", x.code
ENDTRY
? a.size, e.errors == a
USE
