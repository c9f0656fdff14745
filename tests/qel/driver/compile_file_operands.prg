* A file operand that is no plain name (a pattern, a path with "..") is
* first tried as an expression; the abandoned try leaves no error behind, so
* COMPILE writes the compiled file and reports nothing.
COMPILE operands
? FILE("operands.pro")
