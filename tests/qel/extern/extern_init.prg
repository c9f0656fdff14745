* A library's init entry decides whether its load stands: 1 refuses it
* with 304, 2 silently, 3 with 305, 0 keeps it; a library already loaded
* is not initialised again.
answer(1)
try
  LOAD DLL ./libvorntest.so
catch (exception e)
  ? e.code, e.message
endtry
answer(2)
LOAD DLL ./libvorntest.so
? "refused silently"
try
  RELEASE DLL libvorntest.so
catch (exception e)
  ? "not kept", e.code
endtry
answer(3)
try
  LOAD DLL ./libvorntest.so
catch (exception e)
  ? e.code, e.message
endtry
answer(0)
LOAD DLL ./libvorntest.so
answer(1)
LOAD DLL ./libvorntest.so
? "loaded once"
RELEASE DLL

function answer(n)
  local h
  h = FCREATE("init_answer.txt")
  FWRITE(h, LTRIM(STR(n)))
  FCLOSE(h)
  return n
