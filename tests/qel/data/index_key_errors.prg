* INDEX ON a key expression that gives no key (a code block; an empty text
* on a blank record) is error 32 with the expression, not an engine code.
CREATE TABLE p (name CHAR(5))
USE p EXCLUSIVE
APPEND BLANK
REPLACE name WITH "ANN"
DECLARE k[2]
k[1] = "{|| 1}"
k[2] = "TRIM(name)"
GO BOTTOM
SKIP
FOR i = 1 TO 2
   c = "INDEX ON " + k[i] + " TAG t" + STR(i, 1)
   TRY
      &c
      ? k[i], "made"
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
NEXT
? TAGCOUNT()
