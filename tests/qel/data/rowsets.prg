* A Query whose SQL selects every field of one table opens it directly: its
* rowset moves through the rows, its Field objects read the current row,
* and a row appended through the fields is written to the table.
q = NEW Query("select * from people")
r = q.rowset
? r.fields.size, r.fields[1].fieldName
r.next()
? r.fields["AGE"].value
r.first()
? r.fields["NAME"].value
? r.count(), q.active, r.endOfSet, r.state, r.parent == q
f = r.fields["age"]
? f.className, f.fieldName, f.type, f.length, f.decimalLength, f.parent == r.fields
r.beginAppend()
? r.state, r.modified
r.fields["NAME"].value = "EVE"
r.fields["AGE"].value = 55
? r.modified, r.save(), r.state, r.count()
r.last()
? r.fields["NAME"].value, r.fields["AGE"].value
? r.next(), r.endOfSet
* A new row starts empty instead of null without autoNullFields, untouched.
r.autoNullFields = .F.
r.beginAppend()
? r.fields["AGE"].value, "[" + r.fields["NAME"].value + "]", r.modified
r.abandon()
? r.count(), r.state
* Closing keeps the Field objects; their values read null, writes fail.
q.active = .F.
? q.active, r.state, r.endOfSet, r.fields.size, r.fields["AGE"].value
TRY
   r.fields["AGE"].value = 1
CATCH (Exception e)
   ? "value while closed", e.code
ENDTRY
? r.next(), r.first(), r.count(), r.save()
TRY
   ? r.fields["NOSUCH"].value
CATCH (Exception e)
   ? "NOSUCH", e.code
ENDTRY
