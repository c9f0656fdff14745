* An unattended run's questions take the answers of the file named by
* VORN_ANSWERS, one a line in their order (box 6 is Yes, box 7 No); when
* the file has no more, a question takes its default button (No here).
CREATE TABLE answered (n NUMERIC(3, 0))
USE answered
FOR i = 1 TO 4
   APPEND BLANK
   REPLACE n WITH i
NEXT
DELETE ALL FOR n > 2
PACK
? RECCOUNT(), "after the answer Yes"
DELETE ALL
PACK
? RECCOUNT(), "after the answer No"
PACK
? RECCOUNT(), "after the default"
