* What the report designer costs, headless: a page of 200 texts rendered
* into the canvas; a scroll step and a selection change, which only copy
* the canvas; a move of 50 selected texts applied (their property writes
* and the render after them); a 200-object .rep opened to its first paint;
* and saving it. Milliseconds each (SECONDS() counts hundredths, so each is
* timed over many runs). Run it with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
* VORN_TEST_UI=1 (the designer's test verbs).
SET DESIGN ON
SET SAFETY OFF
CREATE REPORT bench200
r = TESTUI("reportdesigner", "report")
d = r.StreamSource1.detailBand
DECLARE texts[200]
FOR i = 1 TO 200
   texts[i] = TESTUI("reportdesigner", "place", "Text", 100, 180)
   texts[i].text = "Text " + LTRIM(STR(i))
   texts[i].left = MOD(i - 1, 10) * 900
   texts[i].top = INT((i - 1) / 10) * 300
   texts[i].width = 850
NEXT
TESTUI("reportdesigner", "refresh")
start = SECONDS()
FOR i = 1 TO 20
   TESTUI("reportdesigner", "refresh")
NEXT
render = (SECONDS() - start) * 1000 / 20
start = SECONDS()
FOR i = 1 TO 200
   TESTUI("reportdesigner", "scroll", 0, MOD(i, 2) * 40)
   TESTUI("pump")
NEXT
scroll = (SECONDS() - start) * 1000 / 200
start = SECONDS()
FOR i = 1 TO 200
   TESTUI("reportdesigner", "select", texts[MOD(i, 200) + 1])
   TESTUI("pump")
NEXT
selection = (SECONDS() - start) * 1000 / 200
TESTUI("reportdesigner", "select", texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8], texts[9], texts[10], ;
   texts[11], texts[12], texts[13], texts[14], texts[15], texts[16], texts[17], texts[18], texts[19], texts[20], ;
   texts[21], texts[22], texts[23], texts[24], texts[25], texts[26], texts[27], texts[28], texts[29], texts[30], ;
   texts[31], texts[32], texts[33], texts[34], texts[35], texts[36], texts[37], texts[38], texts[39], texts[40], ;
   texts[41], texts[42], texts[43], texts[44], texts[45], texts[46], texts[47], texts[48], texts[49], texts[50])
start = SECONDS()
FOR i = 1 TO 20
   TESTUI("keys", IIF(MOD(i, 2) == 0, "{LEFT}", "{RIGHT}"))
NEXT
move = (SECONDS() - start) * 1000 / 20
start = SECONDS()
FOR i = 1 TO 20
   TESTUI("command", 2018)
NEXT
save = (SECONDS() - start) * 1000 / 20
TESTUI("command", 2029)
start = SECONDS()
FOR i = 1 TO 5
   MODIFY REPORT bench200
   TESTUI("reportdesigner", "renders")
   TESTUI("command", 2029)
   TESTUI("pump")
NEXT
open = (SECONDS() - start) * 1000 / 5
? "render ms", render, "scroll ms", scroll, "select ms", selection, "move50 ms", move, "open ms", open, "save ms", save
