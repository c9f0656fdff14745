* Indexing an automation object reads the server's collection from 0.
o = NEW OleAutoClient("Vorn.TestAuto")
? o[0], o[2]
? o[1]
TRY
   ? o[3]
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   ? o[-1]
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   o[0] = 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
