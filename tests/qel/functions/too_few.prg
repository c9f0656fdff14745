* A built-in function given fewer arguments than its minimum: compile error 58.
? "not reached"
? ROUND(1)
