* A field's lookup over a two-field rowset shows the second field for a
* stored key and stores the key when a display value is written; a display
* value no row shows stores null. A memo field takes no lookup.
q = NEW Query("select * from people")
r = q.rowset
age = r.fields["AGE"]
age.lookupSQL = "select * from codes"
? age.value, age.length, age.type
age.value = "TWENTY7"
? r.fields["AGE"].value, r.modified
r.abandon()
age.value = "NONE"
? age.value
r.abandon()
codes = NEW Query("select * from codes")
age.lookupRowset = codes.rowset
? age.lookupSQL, age.value
age.lookupRowset = null
? age.value
TRY
   age.lookupRowset = 5
CATCH (Exception e)
   ? "lookupRowset = 5", e.code
ENDTRY
TRY
   age.lookupRowset = r
CATCH (Exception e)
   ? "own rowset", e.code
ENDTRY
n = NEW Query("select * from notes")
TRY
   n.rowset.fields[2].lookupSQL = "select * from codes"
CATCH (Exception e)
   ? "memo lookup", e.code
ENDTRY
