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
DO y
? "not reached"
