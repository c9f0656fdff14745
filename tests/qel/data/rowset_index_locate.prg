* A locate by form whose typed fields are the key of the rowset's index
* searches the index; the next matches follow in index order while the key
* matches. locateOptions: a partial length covers the typed text; a locate
* that ignores case compares the values instead.
USE people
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
