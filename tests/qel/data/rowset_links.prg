* Master and detail rowsets: the detail shows the rows of its master's
* current values, follows every move of its master and carries them into
* a new row.
USE people EXCLUSIVE
INDEX ON age TAG age
USE orders EXCLUSIVE
INDEX ON name TAG name
COPY TO pairs
USE pairs EXCLUSIVE
INDEX ON name + item TAG ni
USE
m = NEW Query("select * from people")
d = NEW Query("select * from orders")
d.rowset.indexName = "NAME"
d.rowset.masterRowset = m.rowset
d.rowset.masterFields = "NAME"
? "ANN:", d.rowset.count(), d.rowset.fields["ITEM"].value
m.rowset.next()
? "BOB:", d.rowset.count(), d.rowset.fields["ITEM"].value
d.rowset.next()
? d.rowset.fields["ITEM"].value, d.rowset.endOfSet
* The same key again leaves the detail where it stands.
m.rowset.goto(2)
? "BOB again:", d.rowset.fields["ITEM"].value
d.rowset.next()
? d.rowset.endOfSet
* A new detail row carries its master's values.
m.rowset.first()
d.rowset.beginAppend()
? d.rowset.fields["NAME"].value, d.rowset.modified
d.rowset.fields["ITEM"].value = "mug"
? d.rowset.save(), d.rowset.count()
* Refused links keep the old one.
TRY
   m.rowset.masterRowset = d.rowset
CATCH (Exception e)
   ? "master of its own master:", e.code
ENDTRY
TRY
   d.rowset.masterRowset = d.rowset
CATCH (Exception e)
   ? "its own master:", e.code
ENDTRY
TRY
   d.rowset.masterRowset = m
CATCH (Exception e)
   ? "not a rowset:", e.code
ENDTRY
TRY
   d.rowset.masterFields = "NAME;"
CATCH (Exception e)
   ? "ill-formed:", e.code
ENDTRY
? d.rowset.masterRowset == m.rowset, d.rowset.masterFields, d.rowset.count()
* Emptying masterFields drops the link and the master.
d.rowset.masterFields = ""
? d.rowset.count(), TYPE("d.rowset.masterRowset")
* Two fields; a detail in natural order takes the index over them.
m2 = NEW Query("select * from pairs")
d2 = NEW Query("select * from pairs")
d2.rowset.masterFields = "NAME;ITEM"
d2.rowset.masterRowset = m2.rowset
? d2.rowset.indexName, d2.rowset.count()
m2.rowset.next()
? m2.rowset.fields["ITEM"].value, d2.rowset.fields["ITEM"].value, d2.rowset.count()
d3 = NEW Query("select * from pairs")
TRY
   d3.rowset.masterFields = "ITEM;NAME"
   d3.rowset.masterRowset = m2.rowset
CATCH (Exception e)
   ? "no index for ITEM, NAME:", e.code, TYPE("d3.rowset.masterRowset")
ENDTRY
* A link made while the detail is closed is set up when it opens, and
* again when its master opens.
d4 = NEW Query("select * from orders")
d4.active = .F.
d4.rowset.masterRowset = m.rowset
d4.rowset.masterFields = "NAME"
m.rowset.goto(2)
d4.active = .T.
? d4.rowset.count(), d4.rowset.fields["ITEM"].value, d4.rowset.indexName
m.active = .F.
m.active = .T.
? d4.rowset.count(), d4.rowset.fields["ITEM"].value
