* Under the terminal front end the menu designer cannot open: CREATE MENU
* raises 291 (the forms' line names VORN_UI) and writes no file.
SET DESIGN ON
TRY
   CREATE MENU main
CATCH (Exception e)
   ? e.code
ENDTRY
? FILE("main.mnu")
