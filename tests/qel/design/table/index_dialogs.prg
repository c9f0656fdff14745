* The manage-indexes dialog over a table with key expressions: a new index
* of two fields without a name is called Index1 (then Index2), one of the
* single field CITY is called CITY; deleting asks nothing and leaves the
* index in the collection marked deleted; a new index named like a
* deleted one brings that one back; a name another index has is refused.
* Nothing is written until the structure is saved.
SET DESIGN ON
CREATE TABLE cust (name CHARACTER(20), city CHARACTER(15), zip CHARACTER(5))
USE cust EXCLUSIVE
INDEX ON zip TAG oldtag
USE cust EXCLUSIVE
MODIFY STRUCTURE
? TESTUI("tabledesigner", "indexes")
? TESTUI("tabledesigner", "command", 3017)
? TESTUI("tabledesigner", "indexes")
* The loaded tag deleted and made again with another key: rebuilt; CITY
* deleted stays in the collection until the save.
? TESTUI("tabledesigner", "command", 3017)
? TESTUI("tabledesigner", "indexes")
? TESTUI("tabledesigner", "command", 2018)
? TESTUI("tabledesigner", "close")
USE cust
FOR i = 1 TO TAGCOUNT()
   ? TAG(i), KEY(i)
NEXT
USE
