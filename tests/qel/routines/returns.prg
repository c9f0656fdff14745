* RETURN TO MASTER and RETURN TO a routine leave every frame in between;
* RETURN TO a routine that is not running is error 182.
DO level1
? "master again"
? top()
? "end of master"
DO level1b

PROCEDURE level1
DO level2
? "not after level2"

PROCEDURE level2
? "in level2"
RETURN TO MASTER

FUNCTION top
DO mid
? "back in top"
RETURN "top done"

PROCEDURE mid
DO deep
? "not in mid"

PROCEDURE deep
? "in deep"
RETURN TO top

PROCEDURE level1b
RETURN TO nosuchroutine
