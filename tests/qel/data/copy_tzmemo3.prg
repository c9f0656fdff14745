* COPY TO ... TYPE TZMEMO3 writes a table of the first level: its memo file
* of 512-byte blocks with texts ended by two end marks, a float field as a
* number; both the batch path and the record path (a calculated field).
SET TALK OFF
CREATE s STRUCTURE EXTENDED
APPEND BLANK
REPLACE field_name WITH "NAME", field_type WITH "C", field_len WITH 10
APPEND BLANK
REPLACE field_name WITH "RATE", field_type WITH "F", field_len WITH 8, field_dec WITH 2
APPEND BLANK
REPLACE field_name WITH "NOTE", field_type WITH "M", field_len WITH 10
CREATE notes FROM s
APPEND BLANK
REPLACE name WITH "ANN", rate WITH 1.25, note WITH "first memo"
APPEND BLANK
REPLACE name WITH "BOB", rate WITH 2.5, note WITH "second"
COPY TO old TYPE TZMEMO3
SET FIELDS TO name, twice = rate * 2
COPY TO calc TYPE TZMEMO3
SET FIELDS TO
USE old
LIST
GO TOP
? note
