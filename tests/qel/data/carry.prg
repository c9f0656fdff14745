* SET CARRY copies the listed fields (every field with no list) of the
* current record into an APPEND BLANK; ADDITIVE adds to the list.
USE items
SET CARRY TO a, b
SET CARRY TO c ADDITIVE
APPEND BLANK
? RECNO(), a, b, DTOS(c), "[" + d + "]"
SET CARRY TO
APPEND BLANK
? RECNO(), a, b, DTOS(c), "[" + d + "]"
SET CARRY OFF
APPEND BLANK
? RECNO(), "[" + a + "]", b
USE
