* SET TIME and SET DATE TO move this program's clock (never the machine's);
* a time or date that does not exist raises 192 and leaves the clock alone.
SET TIME TO "10:20:00"
? LEFT(TIME(), 5)
SET TIME TO "7.05.00"
? LEFT(TIME(), 5)
SET DATE TO "02/29/2024"
? DATE(), LEFT(TIME(), 5)
SET EPOCH TO 1950
SET DATE TO "07/04/49"
? DTOS(DATE())
SET DATE BRITISH
SET DATE TO "31.12.99"
? DATE(), DTOS(DATE())
TRY
   SET DATE TO "31/02/2023"
CATCH (Exception e)
   ? "date", e.code
ENDTRY
TRY
   SET TIME TO "25:00:00"
CATCH (Exception e)
   ? "time", e.code
ENDTRY
TRY
   SET TIME TO 10
CATCH (Exception e)
   ? "time kind", e.code
ENDTRY
? DTOS(DATE()), LEFT(TIME(), 5)
