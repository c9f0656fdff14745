* The environment functions.
? OS()
? FKLABEL(0), FKLABEL(9), FKLABEL(10), FKLABEL(29), "[" + FKLABEL(30) + "]", "[" + FKLABEL(-1) + "]"
? FKMAX(), READKEY()
? GETENV("home") == GETENV("HOME"), LEN(GETENV("HOME")) > 0
? "[" + GETENV("VORN_NOT_SET") + "]"
? "[" + GETEXPR("t") + "]"
? LDRIVER()
? CHARSET()
? ISCOLOR()
? NEXTKEY(0)
TRY
  ? MSGBOX("x", "y", 582)
CATCH (Exception e)
  ? e.code
ENDTRY
TRY
  ? RESOURCE(-1, "x")
CATCH (Exception e)
  ? e.code
ENDTRY
TRY
  ? RESOURCE(1, "nosuchlibrary.dll")
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  ? RESOURCE(1, "libm.so.6")
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
