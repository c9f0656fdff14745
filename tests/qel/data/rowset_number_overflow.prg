* A number too wide for a numeric field of a DBF table is refused when a
* rowset's field is given it, and the row keeps its value: it is never
* stored as asterisks behind a save that answers true. One whose integer
* part fits is stored with the decimals that fit (99.999 in N(5,2): 100.0).
CREATE TABLE amounts (n NUMERIC(5,2), f FLOAT(4,0))
INSERT INTO amounts (n, f) VALUES (1.5, 7)
q = NEW Query("select * from amounts")
r = q.rowset
DECLARE tries[6]
tries[1] = 99.99
tries[2] = 99.999
tries[3] = -9.99
tries[4] = -99.99
tries[5] = 123456
tries[6] = 99.994
FOR i = 1 TO 6
   TRY
      r.fields["N"].value = tries[i]
      ?? "stored " + LTRIM(STR(r.fields["N"].value, 10, 3)) + " "
   CATCH (Exception e)
      ?? "refused", e.code, e.message + " "
   ENDTRY
   ?
NEXT
TRY
   r.fields["F"].value = 10000
CATCH (Exception e)
   ? "refused", e.code, e.message
ENDTRY
? r.save()
q.active = .F.
USE amounts
LIST
