* A program's own Exception object: NEW Exception(), its fields, THROW to a
* CATCH, and an uncaught THROW (error 22 with the class name and the message).
e = NEW Exception()
? e.code, e.lineNo, LEN(e.message)
e.message = "custom"
e.code = 42
TRY
   THROW e
CATCH (Exception x)
   ? x.code, x.message
ENDTRY
s = {; THROW e}
TRY
   s()
   ? "not here"
CATCH (Exception x)
   ? "from a block", x.code
ENDTRY
THROW e
? "not reached"
