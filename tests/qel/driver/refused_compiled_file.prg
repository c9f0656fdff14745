* A compiled file that its loader refuses is reported on standard error, with
* the file and line of the DO, as every error report; the source compiles
* again and runs, and the program goes on.
h = FCREATE("bad.pro")
n = FWRITE(h, "no compiled program")
n = FCLOSE(h)
DO bad
? "after"
