* SET() and SETTO() read the SET state back by keyword: case, trailing
* blanks and the short forms do not matter; SETTO() of a switch without a
* TO part, an unknown keyword and F31 raise 192.
? SET("talk"), SET("TALK   "), SET("Cent")
SET CENTURY ON
SET DATE GERMAN
? SET("CENTURY"), SET("DATE"), SETTO("DATE"), SET("MARK")
? SET("DECIMALS"), SET("HOURS"), SET("EPOCH"), SET("PRECISION")
? SET("CURRENCY"), SETTO("CURRENCY"), SETTO("BELL"), SET("BELL")
SET CURRENCY RIGHT
SET CURRENCY TO "EUR"
SET BELL TO 1000, 20
? SET("CURRENCY"), SETTO("CURREN"), SETTO("BELL")
SET DELIMITERS TO "[]"
SET MEMOWIDTH TO 30
SET TYPEAHEAD TO 40
SET HOURS TO 12
SET BLOCKSIZE TO 2
? SETTO("DELIMITERS"), SET("MEMO"), SET("TYPE"), SET("HOURS"), SET("MBLOCK"), SET("IBLOCK")
SET ERROR TO "<<", ">>"
? SET("ERROR")
SET ERROR TO "Oops: "
? SET("ERROR")
SET MESSAGE TO "working"
SET PATH TO   c:\data, "c:\my files"  
SET EDITOR TO "vi"
? SET("MESSAGE"), "[" + SET("PATH") + "]", SET("EDITOR")
? "[" + SET("F1") + "]", SET("MAXROWS"), "[" + SET("ON ERROR") + "]", "[" + SET("ON KEY LABEL F2") + "]"
SET DBTYPE TO CANTRIX
? SET("DBTYPE")
SET DBTYPE TO
? SET("DBTYPE")
TRY
   ? SETTO("TALK")
CATCH (Exception e)
   ? "SETTO talk", e.code
ENDTRY
TRY
   ? SET("F31")
CATCH (Exception e)
   ? "F31", e.code
ENDTRY
TRY
   ? SET("NOTHING")
CATCH (Exception e)
   ? "unknown", e.code
ENDTRY
TRY
   ? SET("ON WHATEVER")
CATCH (Exception e)
   ? "ON WHATEVER", e.code
ENDTRY
