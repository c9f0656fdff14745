* Declarations that fail, and LOAD DLL and RELEASE DLL.
EXTERN CINT add(CINT, CINT) "./libvorntest.so"
try
  EXTERN CINT add(CINT, CINT) "./libvorntest.so" FROM "no_such_entry"
catch (exception e)
  ? e.code, e.message
endtry
* The earlier declaration stands.
? add(1, 1)
try
  EXTERN CINT f(CINT) "./no_such_library.so"
catch (exception e)
  ? e.code, e.message
endtry
try
  EXTERN CINT f(CINT) "./notalib.so"
catch (exception e)
  ? e.code, e.message
endtry
try
  EXTERN CINT f(CINT) "./libvorntest.so" FROM 5
catch (exception e)
  ? e.code, e.message
endtry
try
  EXTERN CINT len(CINT) "./libvorntest.so"
catch (exception e)
  ? e.code, e.message
endtry
try
  EXTERN SQL CINT p(CINT)
catch (exception e)
  ? e.code
endtry
LOAD DLL ./libvorntest.so
RELEASE DLL libvorntest.so
try
  ? add(1, 2)
catch (exception e)
  ? "after release", e.code
endtry
try
  RELEASE DLL libvorntest.so
catch (exception e)
  ? e.code, e.message
endtry
* A library found neither as named nor by the search rules; a name with
* wildcards goes to the file dialog, which the terminal has not.
try
  LOAD DLL ./nosuchlib
catch (exception e)
  ? e.code, e.message
endtry
try
  LOAD DLL *.so
catch (exception e)
  ? e.code, e.message
endtry
* The libraries still loaded go when the program ends.
LOAD DLL ./libvorntest.so
