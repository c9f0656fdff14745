FUNCTION twice(n)
RETURN n * 2
