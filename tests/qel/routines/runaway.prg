* Endless recursion ends with an error, not a crash.
? deeper(1)
? "not reached"

FUNCTION deeper(n)
RETURN deeper(n + 1)
