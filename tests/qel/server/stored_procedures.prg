* Stored procedures of the server called as functions: EXTERN SQL binds a
* name to a procedure of a database of the session; the arguments are its
* parameters in order, the result its return value, and output parameters
* come back into the variables passed.
d = NEW Database("SHOP")
d.executeSQL("create function tally(n integer) returns integer as 'select n * 2' language sql")
d.executeSQL("create function greet(who varchar) returns varchar as 'select ''hello '' || who' language sql")
d.executeSQL("create function bump(inout n integer) as 'select n + 1' language sql")
d.executeSQL("create function halve(n integer, out half integer) as 'select n / 2' language sql")
EXTERN SQL CINT tally(CINT) "SHOP"
? tally(21)
? tally(-4) + 1
EXTERN SQL CSTRING greeting(CSTRING) "SHOP" FROM "greet"
? greeting("world")
n = 41
EXTERN SQL bump(CPTR) "SHOP"
bump(n)
? n
EXTERN SQL halve(CINT, CPTROUT) "SHOP"
h = 0
halve(50, h)
? h
* The declared count must be given.
TRY
  ? tally()
CATCH (Exception e)
  ? "too few:", e.code
ENDTRY
TRY
  ? tally(1, 2)
CATCH (Exception e)
  ? "too many:", e.code
ENDTRY
* A database the session has not open, and the tables' own database, which
* offers no procedures.
TRY
  EXTERN SQL CINT other(CINT) "NOSUCH"
CATCH (Exception e)
  ? "no database:", e.code, e.message
ENDTRY
TRY
  EXTERN SQL CINT local(CINT)
CATCH (Exception e)
  ? "no procedures:", e.code, e.message
ENDTRY
* The server's own error reaches the program.
EXTERN SQL CINT missing(CINT) "SHOP"
TRY
  ? missing(1)
CATCH (Exception e)
  ? "missing:", e.code
ENDTRY
* Closing the database takes its procedures away.
d.active = .F.
TRY
  ? tally(1)
CATCH (Exception e)
  ? "closed:", e.code, e.message
ENDTRY
