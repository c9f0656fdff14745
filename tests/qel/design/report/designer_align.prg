* The alignment and same-size commands over three texts of a band: each
* command moves or sizes the selection onto the bounding rectangle's edges
* or centres (or the page's centre), marks the design modified, and undo
* puts every text back.
SET DESIGN ON
CREATE REPORT
t1 = TESTUI("reportdesigner", "place", "Text", 100, 180)
t2 = TESTUI("reportdesigner", "place", "Text", 150, 200)
t3 = TESTUI("reportdesigner", "place", "Text", 120, 240)
t1.width = 1000
t2.width = 1500
t3.width = 600
t3.height = 600
cmds = {2580, 2581, 2582, 2583, 2585, 2586, 2587, 2588, 2590, 2591, 2592, 2593}
FOR i = 1 TO ALEN(cmds)
   TESTUI("reportdesigner", "select", t1, t2, t3)
   TESTUI("command", cmds[i])
   ? cmds[i], Place(t1), "|", Place(t2), "|", Place(t3), TESTUI("reportdesigner", "modified")
   TESTUI("command", 57643)
NEXT
? "back:", Place(t1), "|", Place(t2), "|", Place(t3)

FUNCTION Place(t)
   RETURN LTRIM(STR(t.left)) + " " + LTRIM(STR(t.top)) + " " + LTRIM(STR(t.width)) + " " + LTRIM(STR(t.height))
