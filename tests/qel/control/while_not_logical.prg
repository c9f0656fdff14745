* A DO WHILE condition that is not logical.
x = 1
? "before"
DO WHILE x
  ? "never"
ENDDO
? "after"
