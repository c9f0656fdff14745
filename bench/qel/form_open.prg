* Opening and closing a form of 200 controls, 100 times: milliseconds per
* open and per close. Forms need the application frame: run it with
* VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 (without a frame it says so).
f = NEW Form("Bench")
FOR i = 1 TO 200
   c = NEW Container(f)
NEXT
TRY
   f.open()
   f.close()
CATCH (Exception e)
   ? "needs the frame (VORN_UI=headless):", e.code
   RETURN
ENDTRY
opening = 0
closing = 0
FOR i = 1 TO 100
   t = SECONDS()
   f.open()
   opening = opening + SECONDS() - t
   t = SECONDS()
   f.close()
   closing = closing + SECONDS() - t
NEXT
? "open ms", opening * 10, "close ms", closing * 10
