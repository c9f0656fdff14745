* Text files carry every value of the binary kinds of a level-7 table and
* of a .db table: longs, doubles and time stamps keep all their digits in
* SDF and DELIMITED files and come back as they were.
SET TALK OFF
SET SAFETY OFF
SET DECIMALS TO 9
CREATE sx STRUCTURE EXTENDED
USE sx
APPEND BLANK
REPLACE field_name WITH "COUNT", field_type WITH "I", field_len WITH 4
APPEND BLANK
REPLACE field_name WITH "RATE", field_type WITH "O", field_len WITH 8
APPEND BLANK
REPLACE field_name WITH "SEEN", field_type WITH "@", field_len WITH 8
APPEND BLANK
REPLACE field_name WITH "TAG", field_type WITH "C", field_len WITH 3
CREATE wide FROM sx
APPEND BLANK
REPLACE count WITH 123456, rate WITH 1234567.891, tag WITH "one"
APPEND BLANK
REPLACE count WITH -2147483647, rate WITH -1/3, tag WITH "two"
APPEND BLANK
REPLACE rate WITH -1.25E+300
USE
UPDATE wide SET seen = '2024-02-29 13:45:06' WHERE tag = 'one'
USE wide
COPY TO wide.txt TYPE SDF
COPY TO wide.csv TYPE DELIMITED
COPY STRUCTURE TO back
USE back
APPEND FROM wide.txt TYPE SDF
APPEND FROM wide.csv TYPE DELIMITED
SCAN
  ? count, rate, seen, tag
ENDSCAN
CREATE TABLE "big.db" (n NUMERIC(12,3))
USE big.db EXCLUSIVE
APPEND BLANK
REPLACE n WITH -10000000000.125
COPY TO big.txt TYPE SDF
ZAP
APPEND FROM big.txt TYPE SDF
? RECCOUNT(), n = -10000000000.125
