* An index file that is not there: SET INDEX TO ends its list at the first
* name that names no file (the files before it open, no error); a missing
* production index is refused as one that does not fit the table, and the
* message says the file is missing; a damaged one says only that.
SET SAFETY OFF
CREATE TABLE emp (id NUMERIC(4,0), name CHAR(10))
USE emp EXCLUSIVE
APPEND BLANK
REPLACE id WITH 7, name WITH "ann"
INDEX ON id TO byid
INDEX ON name TO byname
CLOSE INDEXES
SET INDEX TO byid, nosuchfile, byname
? NDX(1), NDX(2), ORDER(), id
SET INDEX TO nosuchfile
? NDX(1), ORDER()
INDEX ON id TAG id
USE
COPY FILE emp.mdx TO keep.mdx
ERASE emp.mdx
TRY
   USE emp
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
h = FCREATE("emp.mdx")
FWRITE(h, REPLICATE("x", 600))
FCLOSE(h)
TRY
   USE emp
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
COPY FILE keep.mdx TO emp.mdx
USE emp
? TAGCOUNT(), TAG(1)
* The same for a table named in a database: its index lies in its folder.
USE
CREATE TABLE mydata/t4 (id NUMERIC(4,0))
USE mydata/t4 EXCLUSIVE
INDEX ON id TAG id
USE
h = FCREATE("mydata/t4.mdx")
FWRITE(h, REPLICATE("x", 600))
FCLOSE(h)
FOR k = 1 TO 2
   TRY
      USE :MYDATA:t4
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
   ERASE mydata/t4.mdx
NEXT
