* A handler command that does not compile is a syntax error of its ON
* statement, reported with the line, and the program does not run; the
* compile that meets it goes no further either.
? "start"
ON ERROR ? 1 2
? "end"
