* USE: a missing table leaves the area closed, an alias that another area
* holds is refused and leaves the target area closed, and a name that asks
* through the file dialog opens nothing when the dialog is cancelled.
TRY
   USE nosuch
CATCH (Exception e)
   ? "nosuch", e.code, e.message
ENDTRY
? "[" + ALIAS() + "]", RECNO()
USE people ALIAS p
SELECT 2
USE crew
TRY
   USE people ALIAS p AGAIN
CATCH (Exception e)
   ? "alias in use", e.code
ENDTRY
? "[" + ALIAS() + "]", WORKAREA(), RECNO()
USE crew ALIAS cr
? ALIAS(), WORKAREA(), name
USE ?
? "[" + ALIAS() + "]", WORKAREA()
USE *.dbf
? "[" + ALIAS() + "]"
SELECT p
? ALIAS(), name
USE IN p
? "[" + ALIAS() + "]", RECNO()
* A full name in the form the system shows paths, with its drive letter.
USE (SET("DIRECTORY") + "\people.dbf")
? ALIAS(), name
