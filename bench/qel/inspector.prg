* What the property inspector costs: its rows built again for a PushButton
* (about 110 members) 200 times, the value refresh after one change notice
* (a program's write) 200 times, and a category of the button's rows
* collapsed and expanded 200 times: milliseconds each (timed over all the
* runs: SECONDS() counts hundredths). Run it with VORN_UI=headless
* VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1 (the inspector's test verbs).
f = NEW Form()
f.B = NEW PushButton(f)
TESTUI("inspector", f.B)
TESTUI("expandall", .T.)
start = SECONDS()
FOR i = 1 TO 200
   TESTUI("inspector", f.B, .T.)
NEXT
rebuild = (SECONDS() - start) * 1000 / 200
start = SECONDS()
FOR i = 1 TO 200
   f.B.speedTip = "tip " + STR(i)
NEXT
refresh = (SECONDS() - start) * 1000 / 200
start = SECONDS()
FOR i = 1 TO 200
   TESTUI("toggle", "General")
   TESTUI("toggle", "General")
NEXT
toggle = (SECONDS() - start) * 1000 / 400
? "rebuild ms", rebuild, "refresh ms", refresh, "toggle ms", toggle
