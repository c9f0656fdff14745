* A TRY whose CATCH no longer fits at the end of a code block: the CATCH is
* compiled again in the next block, and the compiled file loads and runs,
* from its source and again from the compiled file, at every offset.
FOR shape = 1 TO 2
  FOR k = 1 TO 36
    f = "s" + LTRIM(STR(shape)) + "_" + LTRIM(STR(k)) + ".prg"
    h = FCREATE(f)
    FPUTS(h, 'pad = "' + REPLICATE("a", IIF(shape = 1, 1945, 1905) + k) + '"')
    FPUTS(h, "TRY")
    IF shape = 1
      FPUTS(h, "  x = 1")
    ELSE
      FPUTS(h, '  THROW "a"')
      FPUTS(h, "FINALLY")
      FPUTS(h, '  ?? "f"')
    ENDIF
    FPUTS(h, "CATCH (Exception e)")
    FPUTS(h, "  y = 1 + 1")
    FPUTS(h, '  ?? "c"')
    FPUTS(h, "ENDTRY")
    FPUTS(h, '?? "."')
    FCLOSE(h)
    DO (f)
    g = LEFT(f, LEN(f) - 3) + "pro"
    DO (g)
  NEXT
  ?
NEXT
