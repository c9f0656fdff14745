* A library calls back through the extension object.
EXTERN CINT mgrversion() "./libvorntest.so" FROM "mgr_version"
EXTERN CINT dlldata() "./libvorntest.so" FROM "dll_data"
EXTERN CSTRING vtype(CVAR) "./libvorntest.so" FROM "value_type"
EXTERN CSTRING lasterror() "./libvorntest.so" FROM "last_error"
* The init entry kept 4242 as the library's data word.
? mgrversion(), dlldata()
o = NEW Object()
? vtype("text"), vtype(1.5), vtype(7), vtype(o), vtype(NULL), vtype(.T.), vtype(DATE())
* Reading values: the status of a wrong type, with its message.
EXTERN CINT longlogical(CVAR, CVAR) "./libvorntest.so" FROM "long_and_logical"
? longlogical(5, .T.), longlogical(5, .F.)
? longlogical("x", .T.), lasterror()
EXTERN CINT dbl(CVAR) "./libvorntest.so" FROM "double_in_place"
x = 1.25
? dbl(x), x
? dbl("no"), lasterror()
* CVAR results set through the object.
EXTERN CVAR shout(CVAR) "./libvorntest.so"
EXTERN CVAR copyvalue(CVAR) "./libvorntest.so" FROM "copy_value"
EXTERN CVAR yes() "./libvorntest.so" FROM "logical_true"
? shout("hi"), shout(3), copyvalue(12.5), copyvalue("same"), yes()
* Properties: a missing one answers 285 with its message; setting creates one.
EXTERN CINT getprop(CVAR, CVAR, CSTRING) "./libvorntest.so" FROM "get_prop"
EXTERN CINT putprop(CVAR, CSTRING, CVAR) "./libvorntest.so" FROM "set_prop"
v = 0
? getprop(o, v, "missing"), lasterror()
? putprop(o, "extra", "made by the library")
? o.extra
? getprop(o, v, "extra"), v
? putprop(5, "extra", "x"), lasterror()
* What the object does not offer yet answers 198.
EXTERN CINT callfunction(CVAR) "./libvorntest.so" FROM "call_function"
? callfunction(1), lasterror()
* Expressions: a value, or the error that stopped the expression.
EXTERN CINT evaluate(CSTRING, CVAR) "./libvorntest.so"
r = 0
? evaluate("2 * 21", r), r
? evaluate("1 +", r), lasterror(), r
* A library ends its call with an error of its own: nothing after it runs.
EXTERN CINT failbad(CPTR CINT) "./libvorntest.so" FROM "fail_bad"
EXTERN CINT quiet(CPTR CINT) "./libvorntest.so" FROM "end_quietly"
n = 1
try
  ? failbad(n)
catch (exception e)
  ? e.code, e.message
endtry
? n
? quiet(n), n
? mgrversion()
