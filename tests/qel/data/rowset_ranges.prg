* A rowset's key ranges (bounds, a key of two fields from an array) and
* its bookmarks (a deleted row's bookmark leads nowhere).
* A table without indexes takes natural order; an unknown index name
* leaves the order as it was.
q = NEW Query("select * from people")
q.rowset.indexName = ""
? "[" + q.rowset.indexName + "]", q.rowset.count(), q.rowset.fields["NAME"].value
TRY
   q.rowset.indexName = "NOSUCH"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? "[" + q.rowset.indexName + "]", q.rowset.fields["NAME"].value
q.active = .F.
USE people EXCLUSIVE
INDEX ON age TAG age
USE orders EXCLUSIVE
INDEX ON name + item TAG ni
INDEX ON item TAG cups FOR item = "cup"
USE
q = NEW Query("select * from people")
r = q.rowset
r.indexName = "AGE"
? r.setRange(30, 45), r.count(), r.fields["NAME"].value
? r.clearRange(), r.count()
? r.setRange(42), r.count(), r.fields["NAME"].value
r.clearRange()
o = NEW Query("select * from orders")
o.rowset.indexName = "NI"
a = {"BOB", "cup"}
? o.rowset.setRange(a), o.rowset.count(), o.rowset.fields["ITEM"].value
o.rowset.clearRange()
* An order by a conditional index counts the rows of its condition.
o.rowset.indexName = "CUPS"
? o.rowset.count(), o.rowset.fields["ITEM"].value
TRY
   r.setRange()
CATCH (Exception e)
   ? "no bounds:", e.code
ENDTRY
TRY
   r.setRange(1, 2, 3)
CATCH (Exception e)
   ? "three bounds:", e.code
ENDTRY
* Bookmarks.
r.first()
b = r.bookmark()
? TYPE("b"), r.bookmarksEqual(b), r.fields["NAME"].value
r.next()
c = r.bookmark()
? r.bookmarksEqual(b), r.bookmarksEqual(b, c)
? r.goto(b), r.fields["NAME"].value, r.endOfSet
r.delete()
? "deleted row:", r.goto(b), r.endOfSet
? r.goto(c), r.fields["NAME"].value
TRY
   r.bookmarksEqual(1)
CATCH (Exception e)
   ? "not a bookmark:", e.code
ENDTRY
q2 = NEW Query("select * from people")
TRY
   q2.rowset.goto(c)
CATCH (Exception e)
   ? "another rowset's bookmark:", e.code
ENDTRY
