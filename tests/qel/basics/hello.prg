* The first program: prints a greeting and a little arithmetic.
? "Hello, world!"
x = 6
? "6 * 7 =", x * 7
