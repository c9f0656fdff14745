* Texts of SQL statements and their parameters reach the tables in the
* tables' own character set: a literal or a parameter with accented
* letters is stored as written and finds what REPLACE stored; a character
* the set lacks is refused, nothing stored in its place.
CREATE TABLE names (name CHAR(20))
INSERT INTO names VALUES ('Café')
USE names
APPEND BLANK
REPLACE name WITH "Müller, Ærø"
USE
who = "Müller, Ærø"
INSERT INTO names VALUES (:who)
UPDATE names SET name = 'Crème brûlée' WHERE name = 'Café'
SELECT * FROM names WHERE name = 'Müller, Ærø' SAVE TO TABLE found
USE found
? RECCOUNT()
USE
q = NEW Query()
q.sql = "select name from names where name = :n"
q.params["n"] = "Crème brûlée"
q.active = .T.
? q.rowset.count(), q.rowset.fields["NAME"].value
q.active = .F.
TRY
   INSERT INTO names VALUES ('€5 中')
CATCH (Exception e)
   ? e.code
ENDTRY
USE names
LIST
