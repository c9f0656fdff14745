* Index objects added to a .db table through its database: an index of one
* ascending field needs no name (it takes its field's), one of several
* fields does (166); an expression or a FOR condition belongs to DBF tags
* (236); an unknown field is 40; a descending one needs a name too.
USE :MYDATA:people
COPY TO mydata/pt TYPE CANTRIX
USE
s = NEW Session()
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.active = .T.
i = NEW Index()
i.fields = "AGE"
? d.createIndex("pt.db", i)
j = NEW Index()
j.fields = "AGE;NAME"
k = NEW Index()
k.fields = "NOSUCH"
e1 = NEW DbfIndex()
e1.expression = "UPPER(NAME)"
down = NEW Index()
down.fields = "NAME"
down.descending = .T.
tries = {j, k, e1, down, 5}
FOR n = 1 TO ALEN(tries)
   TRY
      d.createIndex("pt.db", tries[n])
   CATCH (Exception e)
      ? n, e.code
   ENDTRY
NEXT
j.indexName = "byage"
? d.createIndex("pt.db", j)
down.indexName = "down"
? d.createIndex("pt.db", down)
? d.dropIndex("pt.db", "byage"), d.reindex("pt.db")
d.active = .F.
USE :MYDATA:pt.db
? TAGCOUNT(), TAG(1), TAG(2), KEY(2)
SET ORDER TO down
LIST OFF
