* A rowset over a .db table searches and ranges its index of two fields by
* the leading key fields it is given values for.
USE people
APPEND BLANK
REPLACE name WITH "BOB", age WITH 19
COPY TO pt TYPE CANTRIX
USE pt.db EXCLUSIVE
INDEX ON name, age TAG na
INDEX ON name TAG down DESCENDING
USE
q = NEW Query("select * from 'pt.db'")
r = q.rowset
r.indexName = "NA"
* One value: the first BOB; two: that record; a third is past the key.
? r.findKey("BOB"), r.fields["AGE"].value
? r.findKey("BOB", 42), r.fields["AGE"].value, r.findKey("BOB", 42, "x"), r.fields["AGE"].value
* A key no record has: no move without nearest, the next key with it.
? r.findKey("BOB", 41), r.fields["AGE"].value, r.findKeyNearest("BOB", 41), r.fields["AGE"].value
* A key's start matches only with exactMatch off.
? r.findKey("BO"), r.exactMatch
r.exactMatch = false
? r.findKey("BO"), r.fields["AGE"].value, r.findKey("CI"), r.fields["NAME"].value, r.findKey("BOB", 42), r.fields["AGE"].value
r.exactMatch = true
* Ranges by one field, by two, open at the low end.
? r.setRange("BOB"), Rows(r)
? r.setRange({"BOB", 20}, {"CID", 30}), Rows(r)
? r.setRange(null, "BOB"), Rows(r)
? r.setRange("DAN"), r.endOfSet
r.clearRange()
* A descending index: the ends are given low to high all the same.
r.indexName = "DOWN"
? r.setRange("BOB", "CID"), Rows(r)
* A locate by form of the first key field, of both, of a key's start; a
* typed field outside the key is matched too.
r.indexName = "NA"
r.clearRange()
r.beginLocate()
r.fields["NAME"].value = "BOB"
? r.applyLocate(), r.fields["AGE"].value, r.locateNext(), r.fields["AGE"].value, r.locateNext(), r.endOfSet
r.beginLocate()
r.fields["NAME"].value = "BOB"
r.fields["AGE"].value = 42
? r.applyLocate(), r.fields["AGE"].value, r.locateNext(), r.endOfSet
r.locateOptions = 1
r.beginLocate()
r.fields["NAME"].value = "BO"
? r.applyLocate(), r.fields["NAME"].value, r.fields["AGE"].value
r.locateOptions = 0
r.indexName = "DOWN"
r.beginLocate()
r.fields["NAME"].value = "BOB"
r.fields["AGE"].value = 19
? r.applyLocate(), r.fields["AGE"].value, r.locateNext(), r.endOfSet
* A detail linked by both key fields, and by the first alone.
USE people
COPY TO pm TYPE CANTRIX
USE
qm = NEW Query("select * from 'pm.db'")
qm.rowset.next()
r.indexName = "NA"
r.masterRowset = qm.rowset
r.masterFields = "NAME;AGE"
? qm.rowset.fields["NAME"].value, Rows(r)
r.masterFields = "NAME"
r.first()
? Rows(r)
TRY
   r.masterFields = "NAME;AGE;NAME"
CATCH (Exception e)
   ? e.code
ENDTRY

PROCEDURE Rows(r)
   LOCAL s
   s = ""
   DO WHILE .NOT. r.endOfSet
      s = s + TRIM(r.fields["NAME"].value) + STR(r.fields["AGE"].value, 3) + " "
      r.next()
   ENDDO
RETURN s
