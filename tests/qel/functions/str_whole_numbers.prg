* STR() of whole numbers: every width from one past the digits down to too
* narrow (asterisks), signs, the widest integers, a fill character, and
* decimals asked of a whole number, each in brackets so that the blanks show.
DECLARE v[8]
v[1] = 0
v[2] = 7
v[3] = -7
v[4] = 10
v[5] = -10
v[6] = 123456
v[7] = 2147483647
v[8] = -2147483647
FOR k = 1 TO 8
   n = v[k]
   s = "[" + STR(n) + "]"
   FOR w = 1 TO 12
      s = s + "[" + STR(n, w) + "]"
   NEXT
   ? s
   ? "[" + STR(n, 12, 0, "0") + "]", "[" + STR(n, 12, 2) + "]", "[" + STR(n, 3, 1) + "]"
NEXT
* A whole number made by arithmetic, as a loop makes its keys.
i = 12
? "[" + STR((i * 7919) % 200000, 10) + "]", "[" + STR(i - 20, 3) + "]", "[" + STR(i - 120, 3) + "]"
