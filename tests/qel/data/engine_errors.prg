* Engine failures as run-time errors: a damaged table gives error 239 and
* the next table opens; inside TRY a failed engine call raises a DbException
* whose errors array holds the engine's one entry (named "0", native code 0,
* the missing table as its context). DBERROR() and DBMESSAGE() keep the last failure
* across later successful engine calls; local tables leave SQLERROR() and
* SQLMESSAGE() empty.
TRY
   USE broken
CATCH (Exception e)
   ? "USE broken", e.code, DBERROR(), DBMESSAGE()
ENDTRY
USE people NOUPDATE
? name
TRY
   SELECT * FROM nosuch
CATCH (DbException e)
   ? e.className, e.code
   ? e.errors.size, e.errors[1].className
   ? e.errors[1].name, e.errors[1].code, e.errors[1].nativeCode
   ? e.errors[1].context, e.errors[1].message
ENDTRY
? DBERROR(), "[" + DBMESSAGE() + "]", SQLERROR(), "[" + SQLMESSAGE() + "]"
GO 2
? name, DELETED(), DBERROR()
USE
