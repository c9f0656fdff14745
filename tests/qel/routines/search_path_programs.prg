* DO finds a program that is not in the current folder along SET PATH, as
* SET PROCEDURE finds a procedure file; its compiled file is written beside
* the source it came from. Without the path the program is missing again.
SET PATH TO nowhere, lib
DO report WITH 1
SET PROCEDURE TO tools
? twice(21)
SET PATH TO
? FILE("lib/report.pro"), FILE("report.pro")
CLEAR PROGRAM
TRY
  DO report WITH 2
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
