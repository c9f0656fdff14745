* A table name no file can have (a NUL in it) is an invalid file name, not a
* damaged table.
TRY
  USE ("peo" + CHR(0) + "ple")
CATCH (Exception e)
  ? e.code, LEFT(e.message, AT(CHR(0), e.message) - 1), SUBSTR(e.message, AT(CHR(0), e.message) + 1)
ENDTRY
