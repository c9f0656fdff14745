* A call of a routine that no program defines looks for a program file.
? "before"
? nosuch(1)
? "after"
