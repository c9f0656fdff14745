* Double, long and autoincrement fields of a level-7 table show their values
* in listings, in ? and in STR(); a double keeps its fraction when it is
* read into a variable or an expression.
USE bnum
x = d
? x, d + 1, q + 1
? d, q, a, n
? STR(d, 9, 2), STR(q), STR(a, 3)
LIST
GO 2
? q, d
USE
