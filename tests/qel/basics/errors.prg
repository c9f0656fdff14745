* A run-time error ends the program: the statements after it do not run.
? "before"
? nosuchvariable
? "after"
