* String building and character functions under the default language driver.
? '[' + LTRIM('  ab ') + ']', '[' + RTRIM(' ab  ') + ']', '[' + TRIM('   ') + ']'
? CENTER('ab',6,'*'), CENTER('abcdef',2), '[' + CENTER('ab',5) + ']'
? '[' + SPACE(3) + ']', REPLICATE('ab',3), '[' + REPLICATE('ab',0) + ']'
? UPPER('straße àla'), LOWER('ÉTÉ Mixed'), PROPER('hELLO wORLD'), PROPER('  2nd tIME')
? ISALPHA('é'), ISALPHA('1a'), ISALPHA(''), ISUPPER('Ab'), ISLOWER('Ab'), ISUPPER('É')
? ASC('A'), ASC('é'), ASC('€'), ASC(''), CHR(65), CHR(233), CHR(128)
? SOUNDEX('Robert'), SOUNDEX('Rupert'), SOUNDEX('Tymczak'), SOUNDEX('Lee'), SOUNDEX(''), SOUNDEX('1abc')
? DIFFERENCE('Robert','Rupert'), DIFFERENCE('Smith','Smythe'), DIFFERENCE('Tymczak','Robert')
? OEM('été'), ANSI(OEM('été'))
? TRANSFORM('abc','@!'), TRANSFORM(1234.5,'99,999.99'), TRANSFORM(-5,'@( 999'), TRANSFORM('abcd','X-X-X')
? 'abc' = 'ab', 'ab' = 'abc', 'a' < 'B', 'B' < 'a', 'é' > 'e', 'é' < 'f'
* A code beyond the single-byte set warns and gives the empty string.
? "[" + CHR(256) + "]"
* CENTER() wider than the longest text fails as SPACE() and REPLICATE() do
* (it built a text beyond that length).
FOR w = 1 TO 2
  TRY
    ? LEN(CENTER("a", IIF(w = 1, 1073741824, 2147483647)))
  CATCH (Exception e)
    ? "CENTER", e.code, e.message
  ENDTRY
NEXT
