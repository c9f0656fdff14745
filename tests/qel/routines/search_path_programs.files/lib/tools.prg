FUNCTION twice(x)
RETURN x * 2
