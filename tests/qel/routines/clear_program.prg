* Without SET DEVELOPMENT a program DO ran once runs again as loaded, even
* when its files are gone; CLEAR PROGRAM unloads it, and the next DO looks
* for the file again.
SET DEVELOPMENT OFF
DO bb
ERASE bb.pro
ERASE bb.prg
DO bb
CLEAR PROGRAM
TRY
   DO bb
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
