* Memo fields: REPLACE with and without ADDITIVE, the empty text, a value
* that is no text, lines at SET MEMOWIDTH into an array, COPY MEMO to a file
* (ADDITIVE appends), and a memo pointer past the end of the memo file.
USE notes
GO 3
REPLACE notes WITH "first"
REPLACE notes WITH " second" ADDITIVE
? notes
? LEN(notes)
GO 1
DECLARE a[3]
STORE MEMO notes TO ARRAY a
? a[1], a[2], a[3]
COPY MEMO notes TO once
COPY MEMO notes TO once
COPY MEMO notes TO twice
COPY MEMO notes TO twice ADDITIVE
GO 2
SET MEMOWIDTH TO 10
DECLARE w[8]
STORE MEMO notes TO ARRAY w
? w[1] + "|" + w[2] + "|" + w[3] + "|" + w[4] + "|" + w[5] + "|" + w[6] + "|", w[7]
REPLACE notes WITH ""
? "[" + notes + "]", LEN(notes)
TRY
  REPLACE notes WITH 5
CATCH (Exception e)
  ? "a number:", e.code
ENDTRY
USE badnotes
TRY
  ? notes
CATCH (Exception e)
  ? "damaged memo:", e.code
ENDTRY
? name, RECNO()
GO 2
? name, LEN(notes)
TRY
  COPY MEMO notes TO nodir\out
CATCH (Exception e)
  ? "no folder:", e.code, e.message
ENDTRY
