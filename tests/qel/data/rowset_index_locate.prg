* A locate by form whose typed fields are the key of the rowset's index
* searches the index; the next matches follow in index order while the key
* matches. locateOptions: a partial length covers the typed text (its next
* matches pass over keys that differ from it only in case and lie among
* them); a locate that ignores case compares the values instead.
USE people EXCLUSIVE
INDEX ON name TAG name
APPEND BLANK
REPLACE name WITH "BOBBY", age WITH 50
USE
q = NEW Query("select * from people")
r = q.rowset
r.indexName = "NAME"
r.beginLocate()
r.fields["NAME"].value = "BOB"
? r.applyLocate(), r.fields["NAME"].value, r.fields["AGE"].value, r.state
? r.locateNext(), r.endOfSet
r.locateOptions = 1
r.beginLocate()
r.fields["NAME"].value = "BOB"
? r.applyLocate(), r.fields["NAME"].value, r.fields["AGE"].value
? r.locateNext(), r.fields["NAME"].value
? r.locateNext(-1), r.fields["NAME"].value
? r.locateNext(2), r.endOfSet
r.beginLocate()
r.fields["NAME"].value = "X"
? r.applyLocate(), r.endOfSet
TRY
   r.locateNext()
CATCH (Exception e)
   ? "no locate left", e.code
ENDTRY
r.locateOptions = 3
r.beginLocate()
r.fields["NAME"].value = "bob"
? r.applyLocate(), r.fields["NAME"].value
? r.locateNext(), r.fields["NAME"].value
* Typed fields that are not the key: the values become the condition.
r.locateOptions = 0
r.beginLocate()
r.fields["AGE"].value = 27
? r.applyLocate(), r.fields["NAME"].value
* The collation orders "Ba" bb "Bc" bd "BE": the matches of "b" and of "B"
* lie among each other's.
CREATE TABLE mixed (name CHAR(6))
USE mixed EXCLUSIVE
DECLARE v[5]
v[1] = "Ba"
v[2] = "bb"
v[3] = "Bc"
v[4] = "bd"
v[5] = "BE"
FOR i = 1 TO 5
   APPEND BLANK
   REPLACE name WITH v[i]
NEXT
INDEX ON name TAG name
USE
q = NEW Query("select * from mixed")
r = q.rowset
r.indexName = "NAME"
r.locateOptions = 1
r.beginLocate()
r.fields["NAME"].value = "b"
? r.applyLocate(), r.fields["NAME"].value, r.locateNext(), r.fields["NAME"].value, r.locateNext()
r.beginLocate()
r.fields["NAME"].value = "B"
? r.applyLocate(), r.fields["NAME"].value, r.locateNext(), r.fields["NAME"].value, r.locateNext(), r.fields["NAME"].value
? r.locateNext(-1), r.fields["NAME"].value
