* SET RELATION positions a child on the records whose key matches the
* parent's record: by key, by record number, within a range with CONSTRAIN;
* SET SKIP walks a parent once per matching child record; refused relations
* leave the earlier ones as they were.
SELECT 2
USE orders EXCLUSIVE
INDEX ON name TAG name
USE orders ORDER TAG name
SELECT 1
USE people SHARED
SET RELATION TO name INTO orders
GO 2
? orders->item
SKIP
? EOF(2), RELATION(1), TARGET(1)
SET SKIP TO orders
LIST OFF name, orders->item
GO 2
SKIP
? name, orders->item
SKIP -1
? name, orders->item
* An area without a table: 34, with every mark already cleared.
TRY
   SET SKIP TO 9
CATCH (Exception e)
   ? "skip into an empty area:", e.code
ENDTRY
GO 2
SKIP
? name, orders->item
SET SKIP TO
* CONSTRAIN: the child shows only the parent's records.
SET RELATION TO name INTO orders CONSTRAIN
GO 2
SELECT 2
COUNT TO n
? "BOB's orders:", n
GO TOP
SKIP
? RECNO(), item
SELECT 1
SET RELATION TO
SELECT 2
? "kept:", RECNO(), item
COUNT TO n
? "all orders:", n
? "relations:", RELATION(1, 1) == "", TARGET(1, 1) == ""
* A child in natural order is related by record number.
SELECT 3
USE people AGAIN ALIAS p2 SHARED
SELECT 1
SET RELATION TO age - 40 INTO p2
GO 2
? p2->name, RECNO(3)
GO 3
? EOF(3), RECNO(3)
SET RELATION TO
* Limits and refusals.
TRY
   SET RELATION TO name INTO people
CATCH (Exception e)
   ? "itself:", e.code
ENDTRY
SET RELATION TO name INTO orders
SELECT 2
TRY
   SET RELATION TO name INTO people
CATCH (Exception e)
   ? "back to its parent:", e.code
ENDTRY
SELECT 1
TRY
   SET RELATION TO name, age INTO orders
CATCH (Exception e)
   ? "two values:", e.code
ENDTRY
TRY
   SET RELATION TO age INTO orders
CATCH (Exception e)
   ? "kind:", e.code, e.message
ENDTRY
SELECT 2
SET KEY TO "B"
SELECT 1
TRY
   SET RELATION TO name INTO orders CONSTRAIN
CATCH (Exception e)
   ? "constrain into a range:", e.code
ENDTRY
SELECT 2
SET KEY TO
SELECT 1
SET RELATION TO name INTO orders, RECNO() INTO p2
? RELATION(2), TARGET(2), "[" + RELATION(5) + "]", "[" + TARGET(5) + "]"
* A key that fails on one parent record: its error after the move.
GO 1
SET RELATION TO IIF(age > 40, nosuch, name) INTO orders
GO 2
TRY
   ? orders->item
CATCH (Exception e)
   ? "key error:", e.code, RECNO()
ENDTRY
GO 1
? orders->item
CloseAll()
* Nine relations from a table; a tenth is refused before any is added.
USE people SHARED
SELECT 2
USE people AGAIN ALIAS c2 SHARED
SELECT 3
USE people AGAIN ALIAS c3 SHARED
SELECT 4
USE people AGAIN ALIAS c4 SHARED
SELECT 5
USE people AGAIN ALIAS c5 SHARED
SELECT 6
USE people AGAIN ALIAS c6 SHARED
SELECT 7
USE people AGAIN ALIAS c7 SHARED
SELECT 8
USE people AGAIN ALIAS c8 SHARED
SELECT 9
USE people AGAIN ALIAS c9 SHARED
SELECT 10
USE people AGAIN ALIAS c10 SHARED
SELECT 11
USE people AGAIN ALIAS c11 SHARED
SELECT 1
SET RELATION TO RECNO() INTO c2, RECNO() INTO c3, RECNO() INTO c4, RECNO() INTO c5, RECNO() INTO c6, RECNO() INTO c7, RECNO() INTO c8, RECNO() INTO c9, RECNO() INTO c10
? TARGET(9), RELATION(9)
TRY
   SET RELATION TO RECNO() INTO c11 ADDITIVE
CATCH (Exception e)
   ? "tenth:", e.code
ENDTRY
? "[" + TARGET(10) + "]"
GO 3
? c10->name, RECNO(10)
CloseAll()

PROCEDURE CloseAll
   FOR i = 1 TO 11
      SELECT (i)
      USE
   NEXT
   SELECT 1
RETURN
