* Procedure files: the routines of an open file are callable by name, the
* file opened first answering first; CLOSE PROCEDURE names one, PERSISTENT
* files stay through SET PROCEDURE without ADDITIVE and CLOSE ALL, and
* SET LIBRARY TO adds one more file.
SET PROCEDURE TO a
SET PROCEDURE TO b ADDITIVE
DO p
DO q
CLOSE PROCEDURE a
DO p
SET PROCEDURE TO a PERSISTENT
SET PROCEDURE TO b
DO p
CLOSE ALL
DO p
CLOSE PROCEDURE PERSISTENT
TRY
   DO q
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
SET PROCEDURE TO a ADDITIVE
SET PROCEDURE TO a ADDITIVE
CLOSE PROCEDURE a
DO p
CLOSE PROCEDURE a
TRY
   CLOSE PROCEDURE c
CATCH (Exception e)
   ? e.code, LEFT(e.message, 26)
ENDTRY
SET PROCEDURE TO b
SET PROCEDURE TO ""
TRY
   DO q
CATCH (Exception e)
   ? e.code
ENDTRY
SET LIBRARY TO l
? twice(21)
SET LIBRARY TO
TRY
   ? twice(1)
CATCH (Exception e)
   ? e.code
ENDTRY
* A file that does not compile reports its error; the others keep working.
SET PROCEDURE TO b
TRY
   SET PROCEDURE TO bad ADDITIVE
CATCH (Exception e)
   ? e.code
ENDTRY
DO q
* A file opened before CD is still read from where it was opened.
SET LIBRARY TO l
CD sub
DO q
? twice(2)
CD ..
SET LIBRARY TO
* CLASS ... FROM opens the file that holds the parent class.
o = NEW Child()
? o.kind, o.extra

CLASS Child OF Base FROM base
   this.extra = 1
ENDCLASS
