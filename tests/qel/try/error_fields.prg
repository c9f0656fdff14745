* What a CATCH learns of an error: the message whole, with its hint, however
* long; the file as this machine names the source file, also for an error in
* a routine of a procedure file.
CREATE TABLE customer (id CHAR(4))
USE customer
SELECT 2
TRY
  USE customer EXCLUSIVE
CATCH (Exception e)
  ? e.code, LEN(e.message) > 96
  ? e.message
  ? e.filename, e.lineNo
ENDTRY
SET PROCEDURE TO lib
TRY
  DO Boom
CATCH (Exception e)
  ? e.code, e.lineNo
  ? e.filename
ENDTRY
