* The menu designer opens where the last one was closed (the MenuDesigner
* Position setting, in MDI-client coordinates); closing one keeps its place.
SET DESIGN ON
CREATE MENU one
? "from the setting:", TESTUI("menurect")
TESTUI("command", 2029)
CREATE POPUP two
? "where the last was closed:", TESTUI("menurect")
TESTUI("command", 2029)
