* A rowset made active again on its table keeps its bookmarks: goto() and
* the bookmark comparisons take one taken before; a rowset on another table
* refuses it with 184.
CREATE TABLE bk (name CHAR(6))
CREATE TABLE other (name CHAR(6))
INSERT INTO bk VALUES ('ann')
INSERT INTO bk VALUES ('bob')
INSERT INTO other VALUES ('cid')
INSERT INTO other VALUES ('dee')
q = NEW Query()
q.sql = "SELECT * FROM bk"
q.active = .T.
r = q.rowset
r.next()
b = r.bookmark()
q.active = .F.
q.active = .T.
? r.fields["name"].value, r.goto(b), r.fields["name"].value
q.sql = "SELECT * FROM other"
q.active = .T.
TRY
   ? r.goto(b)
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? r.fields["name"].value
