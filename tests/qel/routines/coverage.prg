* Under SET COVERAGE ON a program counts its blocks: the counts go to its
* .cov file when it is unloaded (CLEAR PROGRAM), a second run adds to them,
* and QUIT inside a counted program writes its file first. The outside
* reader checks the files' bytes.
SET COVERAGE ON
DO x
CLEAR PROGRAM
DO x
CLEAR PROGRAM
? FILE("x.cov")
LIST COVERAGE x
? "only the blocks that never ran:"
LIST COVERAGE x SUMMARY
? "with the totals:"
LIST COVERAGE x ALL
h = FCREATE("bad.cov")
FWRITE(h, REPLICATE(CHR(1), 24))
FCLOSE(h)
TRY
   LIST COVERAGE bad
CATCH (Exception e)
   ? e.code, SUBSTR(e.message, RAT("\", e.message) + 1)
ENDTRY
DO y
? "not reached"
