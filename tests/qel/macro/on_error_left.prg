* An ON ERROR handler left by RETURN TO MASTER or RETURN TO the failing
* routine is over: the next error runs it again. An error inside the
* handler, while it runs, is still not answered by it.
ON ERROR DO tomaster
DO p WITH 1
? "back in master"
DO p WITH 2
? "back again"
ON ERROR DO toq
DO q
ON ERROR DO failing
? "last", ASC(3)

PROCEDURE p
PARAMETERS n
? "p", n, ASC(n)
? "not after the error"

PROCEDURE q
? "q1", ASC(1)
? "q2", ASC(2)
? "q end"

PROCEDURE tomaster
? "handler", ERROR(), PROGRAM()
RETURN TO MASTER

PROCEDURE toq
? "toq", ERROR()
RETURN TO q

PROCEDURE failing
? "failing handler"
? ASC(4)
? "not reached"
