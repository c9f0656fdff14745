* Statements whose run-time side another subsystem builds compile as their
* own instruction: a program that holds them where they are not reached
* runs, and each stops with error 198 naming itself once it is reached.
IF .F.
   APPEND
   APPEND COLUMNAR
   BROWSE FIELDS name /10 /R, total = price * 2 /W = .T. FOR .T. NOAPPEND COLOR W+/B
   EDIT NEXT 5 KEY 1, 2 EXCLUDE
   CHANGE FOR .T.
   EXTERN CINT twice(CINT) "libtwice.so"
   LOAD DLL libtwice.so
   PLAY SOUND FILE bell.wav
   RESTORE IMAGE FROM picture.png TYPE PNG
   OPEN FORM "f" ON f
   CLOSE FORM f
   CLOSE FORMS
   CLOSE mycursor
   MODIFY GRAPH g
ENDIF
? "the program runs"
o = 1
Attempt("CLOSE cursor", {; CLOSE mycursor})
Attempt("MODIFY GRAPH", {; MODIFY GRAPH g})

PROCEDURE Attempt(label, block)
   TRY
      block()
      ? label, "ran"
   CATCH (Exception e)
      ? label + ":", e.code, e.message
   ENDTRY
RETURN
