* Display pictures: number templates and their fills, the function codes
* that trim, justify, mark and fill, character and logical templates, and the
* date templates (the European order lasts for one call only).
? "[" + TRANSFORM(1234.5,"999,999.99") + "]", "[" + TRANSFORM(234.5,"999,999.99") + "]", "[" + TRANSFORM(12345,"999.99") + "]", "[" + TRANSFORM(1234.5,"*99,999.99") + "]"
? "[" + TRANSFORM(1.5,"@L 9999") + "]", "[" + TRANSFORM(-5,"@L 9999") + "]", "[" + TRANSFORM(12.5,"@L") + "]", "[" + TRANSFORM(0,"@Z 999") + "]"
? "[" + TRANSFORM(-5,"@( 999") + "]", "[" + TRANSFORM(5,"@( 999") + "]", "[" + TRANSFORM(-3,"@X 99") + "]", "[" + TRANSFORM(10,"@C 99") + "]", "[" + TRANSFORM(0,"@C 99") + "]"
? "[" + TRANSFORM(1234.5,"@$ 99,999.99") + "]", "[" + TRANSFORM(1234.5,"$$$,$$9.99") + "]", "[" + TRANSFORM(1234.5,"@B 999999.99") + "]", "[" + TRANSFORM(123,"@J 99999") + "]"
? "[" + TRANSFORM(12,"@Z") + "]", "[" + TRANSFORM(12.5,"@T") + "]", "[" + TRANSFORM(1e20,"999.99") + "]", "[" + TRANSFORM(123456,"@D") + "]"
? "[" + TRANSFORM("hello","XX-XX") + "]", "[" + TRANSFORM("123","@R (999)") + "]", "[" + TRANSFORM("ab","!!!!") + "]", "[" + TRANSFORM("abcdef","@S3") + "]", "[" + TRANSFORM("  ab  ","@T") + "]"
? "[" + TRANSFORM("tfx","LLL") + "]", "[" + TRANSFORM("tfx","YYY") + "]", "[" + TRANSFORM(.F.,"") + "]", "[" + TRANSFORM(.T.,"L") + "]", "[" + TRANSFORM(.T.,"Y") + "]"
d = {02/01/2003}
? TRANSFORM(d,"@E"), TRANSFORM(d,"99-99"), DTOC(d)
? -12 PICTURE "@( 9999"
?? 12 FUNCTION "Z"
?? 0 FUNCTION "Z"
?? "|"
? 1e-300 PICTURE "999.99"
? 1.5e-3 PICTURE "9.9999"
* The separator and point come from SET SEPARATOR and SET POINT.
SET SEPARATOR TO "."
SET POINT TO ","
? "[" + TRANSFORM(1234.5,"999,999.99") + "]", "[" + TRANSFORM(-1234.5,"@( 9,999.99") + "]"
SET SEPARATOR TO ","
SET POINT TO "."
* Values that are no text: a codeblock's source (a long one cut), the words
* of objects and function pointers.
f = Twice
? TRANSFORM({|x| x + 1}, ""), TRANSFORM(NEW Object(), ""), TRANSFORM(f, "")
b = {|| "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}
? LEN(TRANSFORM(b, "")), RIGHT(TRANSFORM(b, ""), 5)
* A value with no display form: error 188 with its type letters; the date
* format that "@E" chose for the call is the SET DATE one again.
n = BOOKMARK()
TRY
  ? TRANSFORM(n, "@E")
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? DTOC(d)
* Fields: a memo shows whether it holds text, a blank logical one blank.
CREATE TABLE notes (t BLOB(10,1), qty NUMERIC(6,2), ok BOOLEAN)
USE notes
APPEND BLANK
? TRANSFORM(t, ""), "[" + TRANSFORM(qty, "") + "]", "[" + TRANSFORM(ok, "") + "]"
REPLACE t WITH "hello", qty WITH -12.56, ok WITH .T.
? TRANSFORM(t, ""), "[" + TRANSFORM(qty, "") + "]", "[" + TRANSFORM(qty, "@( 999.9") + "]", "[" + TRANSFORM(ok, "") + "]"
USE

FUNCTION Twice(x)
RETURN 2 * x
