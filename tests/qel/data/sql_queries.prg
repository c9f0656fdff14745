* A Query whose SQL is more than one whole table runs on the local SQL
* statement: its rowset holds the answer in the answer's order, the base
* table of a column is the table it comes from, and parameters are bound
* by name, never put into the text.
q = NEW Query("select name from people where age > 30 order by name")
r = q.rowset
? q.active, r.count(), r.fields.size, r.fields[1].fieldName
? r.fields["NAME"].value
r.next()
? r.fields["NAME"].value
? r.next(), r.endOfSet
q.active = .F.
p = NEW Query()
p.sql = "select name, age from people where name = :who"
p.params["who"] = "x' OR '1'='1"
p.active = .T.
? p.rowset.count()
p.active = .F.
p.params["who"] = "CID"
p.active = .T.
? p.rowset.count(), p.rowset.fields["AGE"].value
p.active = .F.
s = NEW Query()
s.sql = "select count(*) as n from people where age < :most"
s.params["most"] = 40
s.active = .T.
? s.rowset.fields["N"].value
s.active = .F.
n = NEW Query()
n.sql = "select * from people where age > :least"
TRY
   n.active = .T.
CATCH (Exception e)
   ? "no value", e.code, e.message
ENDTRY
n.params["least"] = CTOD("01/01/2024")
TRY
   n.active = .T.
   ? n.rowset.count()
CATCH (Exception e)
   ? "date", e.code
ENDTRY
b = NEW Query()
b.sql = "select * from people where"
TRY
   b.active = .T.
CATCH (Exception e)
   ? "bad", e.code, e.message
ENDTRY
USE people
? RECCOUNT()
