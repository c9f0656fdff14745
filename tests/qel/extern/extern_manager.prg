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
* Calling a code block or a function pointer with copies of the arguments;
* what is neither answers 163.
EXTERN CINT callfunction(CVAR) "./libvorntest.so" FROM "call_function"
EXTERN CINT calltwo(CVAR, CVAR, CVAR, CVAR) "./libvorntest.so" FROM "call_with_two"
? callfunction(1), lasterror()
r = 0
a = 40
? calltwo({|x, y| x + y}, r, a, 2), r, a
? calltwo({|x, y| x.nothing}, r, a, 2), lasterror()
fp = twice
? calltwo(fp, r, 21, 0), r
* Elements of arrays and associative arrays; a missing one answers 193.
EXTERN CINT getel(CVAR, CVAR, CVAR) "./libvorntest.so" FROM "get_element"
EXTERN CINT getel2(CVAR, CVAR, CVAR, CVAR) "./libvorntest.so" FROM "get_element2"
EXTERN CINT setel(CVAR, CVAR, CVAR) "./libvorntest.so" FROM "set_element"
arr = NEW Array(2, 3)
arr[2, 3] = "corner"
k = NEW AssocArray()
k["one"] = 1
? getel2(arr, r, 2, 3), r
? setel(k, "two", 2), k["two"], k.count()
? getel(k, r, "one"), r
? getel(k, r, "none"), lasterror()
? getel(5, r, 1), lasterror()
* Wide text, temporary cells and the application object.
EXTERN CINT textlength(CVAR) "./libvorntest.so" FROM "text_length"
EXTERN CINT tempcell(CINT) "./libvorntest.so" FROM "temp_cell"
EXTERN CINT appanswers(CINT) "./libvorntest.so" FROM "app_answers"
? textlength("grüße"), textlength(5), lasterror()
? tempcell(77), appanswers(2)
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


FUNCTION twice(x, y)
RETURN x * 2 + y
