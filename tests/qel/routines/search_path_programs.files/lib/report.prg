PARAMETERS n
? "lib program", n
RETURN
