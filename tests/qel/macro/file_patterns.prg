* A pattern given by a macro to the commands that take a file-name or a
* variable-name pattern: the program compiles and loads, and the pattern
* is the variable's text.
a1 = 1
a2 = 2
b1 = 3
p = "A*"
SAVE TO kept ALL LIKE &p
RELEASE ALL
RESTORE FROM kept
? TYPE("a1"), TYPE("a2"), TYPE("b1")
q = "*.mem"
DISPLAY FILES LIKE &q
