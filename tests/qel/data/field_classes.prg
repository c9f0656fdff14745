* The class of a rowset's Field objects follows the table: a DBF field is a
* DbfField, a field of the second local format a CnxField (with picture and
* lookup settings, empty as such tables keep no validity checks here), a
* table's lock field a LockField (lock, update and user, no value).
SET TALK OFF
USE people EXCLUSIVE
CONVERT TO 12
USE
q = NEW Query("select * from people")
f = q.rowset.fields
? f.size, f[1].className, f[3].className, f[3].fieldName
? "[" + f[3].lock + "]", "[" + f[3].user + "]"
* After a lock the row's lock information names its holder and the time of
* the lock; lock tells the last refused lock (none here).
r = q.rowset
? r.lockRow()
u = f[3].update
? "[" + f[3].lock + "]", LEN(f[3].user) > 0, LEFT(u, 8) == DTOC(DATE()), SUBSTR(u, 12, 1), LEN(u)
USE people
? f[3].user == LKSYS(5), u == LKSYS(4) + " " + LKSYS(3)
USE
TRY
   ? f[3].value
CATCH (Exception e)
   ? "value of a lock field", e.code
ENDTRY
USE crew
COPY TO crewc TYPE CANTRIX
USE
q2 = NEW Query("select * from crewc.db")
g = q2.rowset.fields[1]
? g.className, "[" + g.picture + "]", "[" + g.lookupTable + "]", g.lookupType
