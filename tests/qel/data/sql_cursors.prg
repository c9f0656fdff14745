* The SQL cursor statements and CONNECT compile, and stop with error 198
* naming their operation when they run; the table stays as it was.
TRY
   DECLARE c1 CURSOR FOR SELECT * FROM people
   ? "declare ran"
CATCH (Exception e)
   ? "declare:", e.code, e.message
ENDTRY
TRY
   OPEN c1
   ? "open ran"
CATCH (Exception e)
   ? "open:", e.code, e.message
ENDTRY
TRY
   FETCH
   ? "fetch ran"
CATCH (Exception e)
   ? "fetch:", e.code, e.message
ENDTRY
TRY
   DELETE FROM people WHERE CURRENT OF c1
   ? "delete current ran"
CATCH (Exception e)
   ? "delete current:", e.code, e.message
ENDTRY
TRY
   UPDATE people SET age = 1 WHERE CURRENT OF c1
   ? "update current ran"
CATCH (Exception e)
   ? "update current:", e.code, e.message
ENDTRY
TRY
   CONNECT mydb
   ? "connect ran"
CATCH (Exception e)
   ? "connect:", e.code, e.message
ENDTRY
USE people
? RECCOUNT(), age
