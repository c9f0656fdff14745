* An Editor linked to a memo field by the field's name finds the field
* again when its window is made: the table opened anew under that name
* shows its current memo, and a table whose field of the name is no memo
* raises 50 and ends the link instead of showing the memo of a closed table.
CREATE TABLE memos (id NUMERIC(3), body BLOB(10,1))
INSERT INTO memos VALUES (1, 'the memo')
CREATE TABLE other (id NUMERIC(3), body CHAR(10))
INSERT INTO other VALUES (1, 'plain')
USE memos
f = NEW Form()
e = NEW Editor(f)
e.dataLink = "body"
? e.dataLink, e.value
USE memos
REPLACE body WITH "changed meanwhile"
f.open()
? e.value
f.close()
USE other
TRY
   f.open()
   ? "opened", e.value
CATCH (Exception x)
   ? x.code, x.message
ENDTRY
? "[" + e.dataLink + "]", "[" + e.value + "]"
f.close()
