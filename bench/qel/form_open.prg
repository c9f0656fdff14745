* Opening and closing a form of 200 controls (EntryFields and Texts, half
* each) 100 times and one of 1,000 controls 20 times: milliseconds per
* open and close of each (timed over all the runs at once: SECONDS()
* counts hundredths, too coarse for one open), and the ratio of the two
* (linear in the controls: 5). Forms need the application frame: run it
* with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 (without a frame it says so).
small = MakeForm(200)
large = MakeForm(1000)
TRY
   small.open()
   small.close()
CATCH (Exception e)
   ? "needs the frame (VORN_UI=headless):", e.code
   RETURN
ENDTRY
cycle200 = CycleMs(small, 100)
cycle1000 = CycleMs(large, 20)
? "open+close ms", cycle200, "open+close_1000 ms", cycle1000, "open+close 1000/200", ;
  ROUND(cycle1000 / MAX(cycle200, 0.01), 2)

FUNCTION MakeForm(n)
f = NEW Form("Bench")
FOR i = 1 TO n / 2
   e = NEW EntryField(f)
   e.top = i
   t = NEW Text(f)
   t.top = i
NEXT
RETURN f

FUNCTION CycleMs(f, runs)
t = SECONDS()
FOR i = 1 TO runs
   f.open()
   f.close()
NEXT
RETURN ROUND((SECONDS() - t) * 1000 / runs, 2)
