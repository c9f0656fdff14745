* A ? or ?? item whose clause fails inside a TRY: the CATCH runs, and the
* values of the routine and of its caller are still there after it.
s = "caller" + "'s text"
FOR n = 1 TO 2
   ? Caught("first" + STR(n, 1), "second"), s
NEXT
FUNCTION Caught(a, b)
   LOCAL t
   t = a + "/" + b
   TRY
      ? "x" STYLE "Q"
   CATCH (Exception e)
      ? "style:", e.code
   ENDTRY
   TRY
      ?? "y", "z" AT 300
   CATCH (Exception e)
      ? "at:", e.code
   ENDTRY
RETURN t + "|" + a
