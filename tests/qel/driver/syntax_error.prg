* A syntax error stops the compile before anything runs; the error names
* the file, the line and its number.
? "never printed"
x = 1 +
? "nor this"
