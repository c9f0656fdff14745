* Code blocks: their text, calls with arguments, statement blocks, results
* that outlive the block, blocks made by blocks, and many calls in a row.
x = {|a| a * 2}
? x
? x(3)
y = {|a, b| a + b}
? y(2, 5)
z = {|| "lit" + "eral"}
kept = z()
z = 0
? kept
w = {|a| twice(a) + 1}
? w(10)
mk = {|n| {|m| m * 10}}
inner = mk(1)
? inner
? inner(4)
cnt = 0
inc = {; cnt = cnt + 1}
inc()
inc()
? cnt
sum = 0
add = {|a| a + 1}
FOR i = 1 TO 3000
   sum = add(sum)
ENDFOR
? sum
? TYPE("x"), TYPE("x(1)"), TYPE("nosuch"), TYPE(""), TYPE("1 2"), TYPE("twice(2)")

FUNCTION twice(v)
RETURN v * 2
