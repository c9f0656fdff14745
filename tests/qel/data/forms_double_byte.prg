* Binary label and report files are single-byte files: on a double-byte
* system LABEL FORM and REPORT FORM refuse them with their file name.
USE people
TRY
   LABEL FORM rows.lbl
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   REPORT FORM page
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
