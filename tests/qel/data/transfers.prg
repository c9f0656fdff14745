* COPY TO, SORT, COPY STRUCTURE [EXTENDED], CREATE ... FROM and APPEND FROM
* between tables and SDF and DELIMITED text files.
SET TALK OFF
USE people
COPY TO people2
COPY TO one RECORD 3
COPY TO swapped FIELDS age, name FOR age > 30
COPY TO people.txt TYPE SDF
COPY TO people.csv TYPE DELIMITED
GO 2
COPY TO semi.csv TYPE DELIMITED WITH # NEXT 2
SORT TO byage ON age
SORT TO byname ON name /D
COPY STRUCTURE TO empty
COPY STRUCTURE EXTENDED TO s
USE byage
LIST name, age
USE byname
LIST name, age
USE one
? RECCOUNT(), name
* Text files pair their columns with the fields by position.
USE empty
APPEND FROM people.txt TYPE SDF
LIST name, age
APPEND FROM people.csv TYPE DELIMITED FOR age < 30
? RECCOUNT(), name
* Tables pair fields by name: a field without a namesake stays blank.
CREATE TABLE mixed (age NUMERIC(5,1), name CHAR(4), born DATE)
USE mixed
APPEND FROM people
GO 1
REPLACE born WITH CTOD("07/14/1990")
LIST
COPY TO mixed.csv TYPE DELIMITED
COPY TO mixed.txt TYPE SDF
USE s
LIST field_name, field_type, field_len, field_dec, field_idx
CREATE p3 FROM s
? ALIAS(), FCOUNT(), FIELD(1), FLENGTH(1), FIELD(2), FLENGTH(2)
USE people
TRY
   SORT TO bad ON name, age, name, age, name, age, name, age, name, age, name
CATCH (Exception e)
   ? "eleven keys", e.code
ENDTRY
TRY
   SORT TO bad ON name /X
CATCH (Exception e)
   ? "bad option", e.code
ENDTRY
? FILE("bad.dbf")
TRY
   SORT TO bad ON name /S1
CATCH (Exception e)
   ? "no double-byte collation here", e.code
ENDTRY
* COPY STRUCTURE takes the SET FIELDS list when it is on, calculated fields
* typed by their value.
USE people
SET FIELDS TO age, next = age + 1
COPY STRUCTURE TO listed
SET FIELDS OFF
CLEAR FIELDS
USE listed
? FCOUNT(), FIELD(1), FIELD(2), FLENGTH(2), RECCOUNT()
