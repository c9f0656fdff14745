* A file that ends inside an IF.
x = 1
IF x = 1
  ? "inside"
