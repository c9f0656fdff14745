* Failing statuses become run-time errors: the server's own description,
* the status as text for a code without a number of its own, memory.
o = NEW OleAutoClient("Vorn.TestAuto")
TRY
   o.Fail()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   o.Odd()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   o.NoMemory()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   o.Count = 4
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   ? o.Add(1)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
