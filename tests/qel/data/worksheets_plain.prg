* Outside a double-byte locale COPY TO ... TYPE WJ2 writes a table of the
* first format under the worksheet's name, and APPEND FROM a worksheet is
* not available.
SET TALK OFF
USE people
COPY TO out TYPE WJ2 FOR age > 30
USE out.wj2
LIST
TRY
   APPEND FROM out.wj2 TYPE WJ2
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
