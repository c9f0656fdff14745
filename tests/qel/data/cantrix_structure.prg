* A .db table's structure lists each field by the format's own type and,
* for a type of one size, that size: not as the DBF field its working copy
* holds it in (a BCD number is no FLOAT 20, a time no unnamed long). Its
* copy, a DBF of level 7, lists its fields by that level's names: a short
* and a time (its milliseconds) as longs, money as a double.
CREATE TABLE "kinds.db" (id SMALLINT, qty DECIMAL(6,1), t TIME, price MONEY, tag BYTES(3), n AUTOINC, note BLOB(10,3))
USE kinds.db
LIST STRUCTURE
COPY TO flat
USE flat
LIST STRUCTURE
USE
