PARAMETERS a, b, c
? "args:", a, b, c
