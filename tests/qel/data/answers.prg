* An unattended run's questions take the answers of the file named by
* VORN_ANSWERS, one a line in their order (box 6 is Yes, box 7 No); when
* the file has no more, a question takes its default button (No here).
CREATE TABLE answered (n NUMERIC(3, 0))
USE answered EXCLUSIVE
FOR i = 1 TO 4
   APPEND BLANK
   REPLACE n WITH i
NEXT
ZAP
? RECCOUNT(), "after the answer Yes"
APPEND BLANK
APPEND BLANK
ZAP
? RECCOUNT(), "after the answer No"
ZAP
? RECCOUNT(), "after the default"
DELETE ALL FOR RECNO() = 1
PACK
? RECCOUNT(), "PACK asks nothing"
