* A tag whose key joins character fields, STR of integer fields and DTOS of
* date fields is built without a work area (Database.createIndex, ALTER
* TABLE's rebuild): its keys are the bytes the work area's own REINDEX
* writes, blank values among them, and the tag survives a restructure.
CREATE TABLE keyed (name CHAR(6), age NUMERIC(3, 0), born DATE)
USE keyed
APPEND BLANK
REPLACE name WITH "BOB", age WITH 42, born WITH {01/02/1990}
APPEND BLANK
REPLACE name WITH "ANN", age WITH -5, born WITH {12/31/1985}
APPEND BLANK
REPLACE name WITH "ANN", age WITH 7
APPEND BLANK
USE
d = (NEW TableDef()).database
x = NEW DbfIndex()
x.indexName = "NAB"
x.expression = "name+STR(age)+DTOS(born)"
? d.createIndex("keyed", x)
USE keyed EXCLUSIVE ORDER NAB
LIST OFF
h = FOPEN("keyed.mdx")
before = FREAD(h, 20000)
FCLOSE(h)
REINDEX
USE
h = FOPEN("keyed.mdx")
after = FREAD(h, 20000)
FCLOSE(h)
* The change counter of the header moves on with every write; the rest
* stays byte for byte.
? LEN(before), LEFT(before, 48) + SUBSTR(before, 541) == LEFT(after, 48) + SUBSTR(after, 541)
* A key of another kind is evaluated on the table's records.
y = NEW DbfIndex()
y.indexName = "UP"
y.expression = "UPPER(name)+STR(age)"
? "UPPER", d.createIndex("keyed", y), d.dropIndex("keyed", "UP")
ALTER TABLE keyed ADD COLUMN extra CHAR(2)
USE keyed ORDER NAB
? TAG(1), KEY(1), TAGCOUNT()
LIST OFF
? SEEK("BOB   " + "        42" + "19900102"), RECNO()
REPLACE age WITH 1
GO TOP
SKIP 2
? name, age
USE
