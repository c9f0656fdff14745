* COMPILE reports every error of a file with its line number and goes on:
* the failed file leaves no compiled file, the next file compiles, and the
* program itself runs on. DO of the failed file compiles it again and stops
* at its first error.
? "before"
COMPILE broken, fine
? "after"
DO fine
DO "*.prg"
? "a wildcard chooses nothing on a terminal"
DO broken
? "not reached"
