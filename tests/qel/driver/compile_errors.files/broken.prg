? "one"
x =
? "three"
? 4 +
y = 5 6
