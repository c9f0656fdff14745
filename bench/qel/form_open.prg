* Opening and closing a form of 200 controls (EntryFields and Texts, half
* each) 50 times and one of 1,000 controls 10 times: milliseconds per open
* and per close of each, and the ratio of the two opens (linear in the
* controls: 5). Forms need the application frame: run it with
* VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 (without a frame it says so).
small = MakeForm(200)
large = MakeForm(1000)
TRY
   small.open()
   small.close()
CATCH (Exception e)
   ? "needs the frame (VORN_UI=headless):", e.code
   RETURN
ENDTRY
DECLARE times[2]
OpenTimes(small, 50, times)
open200 = times[1]
close200 = times[2]
OpenTimes(large, 10, times)
? "open ms", open200, "close ms", close200, "open ms 1000", times[1], "close ms 1000", times[2], ;
  "open 1000/200", ROUND(times[1] / MAX(open200, 0.01), 2)

FUNCTION MakeForm(n)
f = NEW Form("Bench")
FOR i = 1 TO n / 2
   e = NEW EntryField(f)
   e.top = i
   t = NEW Text(f)
   t.top = i
NEXT
RETURN f

FUNCTION OpenTimes(f, runs, times)
opening = 0
closing = 0
FOR i = 1 TO runs
   t = SECONDS()
   f.open()
   opening = opening + SECONDS() - t
   t = SECONDS()
   f.close()
   closing = closing + SECONDS() - t
NEXT
times[1] = ROUND(opening * 1000 / runs, 2)
times[2] = ROUND(closing * 1000 / runs, 2)
RETURN .T.
