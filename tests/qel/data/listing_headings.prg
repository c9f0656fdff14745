* The heading line of a LIST of all fields stands over its columns: a
* column is as wide as its values, which a longer field name widens, and a
* logical column shows .T. under a heading of at least three characters.
CREATE TABLE heads (longname CHAR(2), n NUMERIC(2,0), longnum NUMERIC(2,0), ok BOOLEAN, d DATE)
USE heads
APPEND BLANK
REPLACE longname WITH "ab", n WITH 5, longnum WITH 7, ok WITH .T., d WITH {01/02/2003}
SET HEADINGS ON
LIST
SET CENTURY ON
LIST OFF
