* indexName makes a tag the rowset's order; findKey searches it.
USE people EXCLUSIVE
INDEX ON name TAG name
INDEX ON age TAG age
USE
q = NEW Query("select * from people")
r = q.rowset
r.indexName = "AGE"
? r.indexName, r.first(), r.fields["NAME"].value
r.last()
? r.fields["NAME"].value
? r.findKey(31), r.fields["NAME"].value, r.findKey(99), r.endOfSet
? r.findKeyNearest(40), r.fields["NAME"].value
* Nearest to a key past the last: the set's end, not the row it stood on.
? r.findKeyNearest(99), r.endOfSet, r.next(-1), r.fields["NAME"].value
r.indexName = ""
r.first()
? "[" + r.indexName + "]", r.fields["NAME"].value
* exactMatch: findKey matches whole keys, or (false) a key's start.
r.indexName = "NAME"
? r.exactMatch, r.findKey("B"), r.findKey("BOB"), r.fields["NAME"].value
r.exactMatch = false
? r.exactMatch, r.findKey("C"), r.fields["NAME"].value
