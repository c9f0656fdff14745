* A built-in function called with too few arguments does not compile.
? "first"
? LEN()
