* What is not built yet says so: a built-in function of a subsystem that is
* missing and a statement whose run-time side is missing stop with error 198
* naming them, never an empty answer.
Attempt("READMODAL()", {|| READMODAL(1)})
o = NEW Object()
Attempt("CREATE GRAPH", {; CREATE GRAPH x})
* The status file commands compile but are not available here.
Attempt("SAVE STATUS", {; SAVE STATUS TO st})
Attempt("RESTORE STATUS", {; RESTORE STATUS FROM})
Attempt("SHOW DATABASE", {; SHOW DATABASE})
? "the program goes on after each caught error"

PROCEDURE Attempt(label, block)
   TRY
      block()
      ? label, "ran"
   CATCH (Exception e)
      ? label + ":", e.code, e.message
   ENDTRY
RETURN
