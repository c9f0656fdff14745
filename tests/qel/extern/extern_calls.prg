* Functions of an outside library: declarations, results by type,
* arguments by pointer written back, strings, variadic calls and faults.
EXTERN CINT add(CINT, CINT) "./libvorntest.so"
? add(2, 3)
* FROM "" looks the name up with an underscore first.
EXTERN CDECL CINT under(CINT) "./libvorntest.so" FROM ""
? under(4)
* A second declaration replaces the first.
EXTERN CINT plus(CINT, CINT) "./libvorntest.so" FROM "add"
EXTERN CDOUBLE plus(CDOUBLE) "./libvorntest.so" FROM "half"
? plus(5)
* Results by type.
EXTERN CULONG bigu(CINT) "./libvorntest.so" FROM "big_unsigned"
EXTERN CINT bigs() "./libvorntest.so" FROM "big_signed"
EXTERN CUSHORT onesu() "./libvorntest.so" FROM "all_ones_u"
EXTERN CSHORT oness() "./libvorntest.so" FROM "all_ones_s"
EXTERN CFLOAT quarter() "./libvorntest.so"
EXTERN CLDOUBLE ldtwice(CLDOUBLE) "./libvorntest.so" FROM "ld_twice"
EXTERN CLOGICAL ldis(CLDOUBLE) "./libvorntest.so" FROM "ld_is"
EXTERN CSTRING greeting() "./libvorntest.so"
EXTERN CINT charcode(CCHAR) "./libvorntest.so" FROM "char_code"
EXTERN CLOGICAL flip(CLOGICAL) "./libvorntest.so"
? bigu(0), TYPE("bigu(0)"), bigu(1)
? bigs()
? onesu(), oness()
? quarter(), ldtwice(1.25), ldis(1.5)
? greeting()
? charcode("A"), flip(.T.), flip(.F.)
* By pointer: the callee's writes come back into the variables.
EXTERN CINT negshort(CPTR CSHORT) "./libvorntest.so" FROM "negate_short"
EXTERN CINT bump(CPTR CINT) "./libvorntest.so"
EXTERN CINT shorten(CSTRING) "./libvorntest.so"
EXTERN CINT upper1(CSTRING) "./libvorntest.so" FROM "upper_first"
EXTERN CLOGICAL isnull(CSTRING) "./libvorntest.so" FROM "is_null"
s = 7
? negshort(s), s
n = 41
? bump(n), n
t = "abcdef"
? shorten(t), t, LEN(t)
t = "word"
? upper1(t), t
* A property passed by pointer takes what the library wrote into it.
o = NEW Object()
o.name = "ann"
o.count = 9
? upper1(o.name), o.name, bump(o.count), o.count, shorten(o.name), o.name
? isnull(0)
try
  ? isnull(5)
catch (exception e)
  ? e.code, e.message
endtry
* Argument counts: PASCAL wants them all, C takes no more than declared.
EXTERN PASCAL CINT padd(CINT, CINT) "./libvorntest.so" FROM "add"
try
  ? padd(1)
catch (exception e)
  ? e.code, e.message
endtry
try
  ? padd(1, 2, 3)
catch (exception e)
  ? e.code, e.message
endtry
* Variadic: the declared argument, then the count of the extra ones.
EXTERN CINT countextra(CINT, ...) "./libvorntest.so" FROM "count_extra"
? countextra(3, "a", 5), countextra(4)
* A type no library takes fails when called.
EXTERN CINT withdate(CDATE) "./libvorntest.so" FROM "add"
try
  ? withdate(DATE())
catch (exception e)
  ? e.code
endtry
* A fault inside the library is the program's error.
EXTERN CINT crash(CPTR) "./libvorntest.so"
try
  ? crash(0)
catch (exception e)
  ? e.code, e.message
endtry
? add(20, 22)
