* A DO or COMPILE of a file that does not exist, under ON ERROR: the handler
* runs whole (a plain command and a DO of a routine, also from inside a
* function) and the program goes on after the failing statement.
ON ERROR ? "handler", ERROR(), MESSAGE()
DO nosuchproc
COMPILE nosuchfile.prg
? "after"
ON ERROR DO h WITH PROGRAM()
DO nosuchproc
? "f", f(2)
ON ERROR

FUNCTION f(n)
DO nosuchproc
? "in f", n
RETURN n * 2

PROCEDURE h
PARAMETERS prog
? "in h", ERROR(), prog
