* A name reads the field of the selected area's table while one is open
* there, and the memory variable of that name before and after; variables
* of other names stay what they are beside the open table, also in loops.
name = "memory"
age = 5
x = 10
? name, age, x
USE people
? name, age, x + age
n = 0
FOR i = 1 TO 3
  n = n + age
  n = n + x
  SKIP
NEXT
? n, name, i
USE
? name, age, x
