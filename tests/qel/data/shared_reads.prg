* A table open shared shows what another cursor of it wrote as soon as it
* reads the record again: a second work area, an SQL statement, a Query.
USE people SHARED
GO 2
? age
USE people AGAIN SHARED IN 2 ALIAS other
SELECT other
GO 2
REPLACE age WITH 50
SELECT people
GO 2
? age
UPDATE people SET age = 60 WHERE name = 'BOB'
GO 2
? age, other->age
q = NEW Query("select * from people")
r = q.rowset
r.next()
? r.fields["AGE"].value
UPDATE people SET age = 70 WHERE name = 'BOB'
r.first()
r.next()
? r.fields["AGE"].value
r.fields["AGE"].value = 80
r.save()
SKIP 0
SKIP 0 IN other
? age, other->age
* A scan reads the records the others changed.
UPDATE people SET age = age + 1
SUM age TO total
? total
