* Structure-extended tables: CREATE ... STRUCTURE EXTENDED makes an empty
* one (the short layout for Tazra tables); CREATE ... FROM reads type
* letters or, in the long layout, type names; a wrong layout is refused.
SET TALK OFF
CREATE s0 STRUCTURE EXTENDED
? ALIAS(), FCOUNT(), RECCOUNT()
? FIELD(1), FLENGTH(1), FIELD(2), FLENGTH(2), FIELD(3), FLENGTH(3), FIELD(5), FLENGTH(5)
APPEND BLANK
REPLACE field_name WITH "CITY", field_type WITH "C", field_len WITH 12
APPEND BLANK
REPLACE field_name WITH "PLZ", field_type WITH "N", field_len WITH 5, field_idx WITH "Y"
APPEND BLANK
REPLACE field_name WITH "CODE", field_type WITH "C", field_len WITH 2, field_idx WITH "y"
USE
CREATE towns FROM s0
? ALIAS(), FCOUNT(), ORDER(), TAGCOUNT()
USE
CREATE TABLE wide (field_name CHAR(32), field_type CHAR(32), field_len NUMERIC(5), field_dec NUMERIC(5))
USE wide
APPEND BLANK
REPLACE field_name WITH "TOWN_NAME", field_type WITH "Character", field_len WITH 20
APPEND BLANK
REPLACE field_name WITH "PRICE", field_type WITH "numeric", field_len WITH 8, field_dec WITH 2
APPEND BLANK
REPLACE field_name WITH "SEEN", field_type WITH "DATE", field_len WITH 8
APPEND BLANK
REPLACE field_name WITH "NOTE", field_type WITH "Memo", field_len WITH 10
USE
CREATE named FROM wide
? ALIAS(), FCOUNT()
COPY STRUCTURE EXTENDED TO back
USE back
LIST field_name, field_type, field_len, field_dec, field_idx
USE
CREATE TABLE three (field_name CHAR(10), field_type CHAR(1), field_len NUMERIC(3))
CREATE TABLE toowide (field_name CHAR(40), field_type CHAR(1), field_len NUMERIC(3), field_dec NUMERIC(3))
TRY
  CREATE x FROM three
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  CREATE x FROM toowide
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? FILE("x.dbf")
* Targets named like the short form of STRUCTURE or like TABLE are files.
USE back
COPY STRUCTURE EXTENDED TO struct
COPY STRUCTURE TO table
USE struct
? ALIAS(), FCOUNT(), RECCOUNT()
USE
? FILE("table.dbf")
