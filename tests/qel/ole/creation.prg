* Creating automation objects: a class that is not registered, one served
* only by another process, one whose library cannot be loaded and one
* without automation each fail with their own error; the tests' server
* (reached through its current version) answers.
LOCAL names, i
names = {"Nope.NotRegistered", "", "Vorn.BadClassText", "Vorn.OtherProcess", "Vorn.Relative", ;
         "Vorn.NotLibrary", "Vorn.NoAutomation"}
FOR i = 1 TO ALEN(names)
   TRY
      o = NEW OleAutoClient(names[i])
      ? "made", names[i]
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
NEXT
o = NEW OleAutoClient("Vorn.TestAuto")
? o.className, o.Count
