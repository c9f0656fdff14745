* CREATE TABLE takes every column type name of local SQL and makes the
* field the table's format has for it: a DBF table of the configured level
* 4, raised to the level its types need (5 for binary and OLE fields, 7 for
* time stamps, autoincrement and NOT NULL fields), or a .db table. NOT NULL
* makes a required field, PRIMARY KEY the format's key. A type or a size the
* format cannot hold is refused with a message that names it, and no table
* is made.
CREATE TABLE four (c CHAR(10) PRIMARY KEY, ch CHARACTER, vc VARCHAR(20), cv CHARACTER VARYING(4), nc NCHAR(3), ;
   na NATIONAL CHARACTER(2), n NUMERIC(10,2), nd NUMERIC, de DECIMAL(8,3), dc DEC(5), si SMALLINT, i INTEGER, ;
   it INT, f FLOAT(12,3), fd FLOAT, db DOUBLE PRECISION, r REAL, m MONEY, d DATE, b BOOLEAN, bl BLOB(10,1), bm BLOB)
CREATE TABLE five (bb BLOB(1,2), bo BLOB(1,4), bf BLOB(1,3))
CREATE TABLE seven (i INTEGER, db DOUBLE, ts TIMESTAMP, ai AUTOINC, nn CHAR(2) NOT NULL, PRIMARY KEY (nn))
CREATE TABLE other.db (c CHAR(10), vc VARCHAR(20), n NUMERIC(10,2), de DECIMAL(8,3), si SMALLINT, i INTEGER, ;
   f FLOAT, db DOUBLE, m MONEY, d DATE, t TIME, ts TIMESTAMP, b BOOLEAN, bl BLOB(10,1), bb BLOB(1,2), ;
   bf BLOB(5,3), bo BLOB(1,4), bg BLOB(1,5), y BYTES(8), ai AUTOINC, nn CHAR(2) NOT NULL, PRIMARY KEY (c, vc))
DO Show WITH "four"
DO Show WITH "five"
DO Show WITH "seven"
DO Show WITH "other.db"
* A required field of a .db table refuses a record without it.
TRY
   INSERT INTO "other.db" (c) VALUES ('x')
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
INSERT INTO "other.db" (c, nn) VALUES ('x', 'ok')
USE other.db
? RECCOUNT(), c, nn
USE
* ALTER TABLE ADD takes the same types for the table's format.
ALTER TABLE four ADD w SMALLINT, ADD s TIMESTAMP
DO Show WITH "four"
DECLARE bad[13]
bad[1] = "CREATE TABLE b1 (c CHAR(255))"
bad[2] = "CREATE TABLE b2 (n NUMERIC(21,2))"
bad[3] = "CREATE TABLE b3 (n NUMERIC(5,4))"
bad[4] = "CREATE TABLE b4 (t TIME)"
bad[5] = "CREATE TABLE b5 (y BYTES(4))"
bad[6] = "CREATE TABLE b6 (x FOO)"
bad[7] = "CREATE TABLE b7 (v VARCHAR)"
bad[8] = "CREATE TABLE b8 (d DATE(4))"
bad[9] = "CREATE TABLE b9.db (c CHAR(256))"
bad[10] = "CREATE TABLE b10.db (n NUMERIC(33,2))"
bad[11] = "CREATE TABLE b11.db (a CHAR(3), b INT, PRIMARY KEY (b))"
bad[12] = "CREATE TABLE b12 (a CHAR(3), b INT, PRIMARY KEY (a, b))"
bad[13] = "ALTER TABLE four ADD t TIME"
FOR i = 1 TO 13
   c = bad[i]
   TRY
      &c
      ? i, "made"
   CATCH (Exception e)
      ? i, e.code, e.message
   ENDTRY
NEXT
? FILE("b1.dbf"), FILE("b9.db"), FILE("b11.db")
DO Show WITH "four"

* The structure as the table definition reads it: level, key, and each
* field's type and width.
PROCEDURE Show(name)
t = NEW TableDef()
t.tableName = name
t.load()
? name, t.version, "[" + t.primaryKey + "]"
FOR i = 1 TO t.fields.size
   f = t.fields[i]
   IF (i - 1) % 6 = 0
      ?
   ENDIF
   ?? " " + f.fieldName + ":" + f.type + LTRIM(STR(f.length)) + IIF(f.required, "!", "")
NEXT
RETURN
