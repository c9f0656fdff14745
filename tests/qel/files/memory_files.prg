* SAVE TO writes the user memory variables to a memory file, byte for byte
* in the memory-file layout; RESTORE FROM reads them back: shared arrays
* stay shared, ADDITIVE keeps the variables made since, LIKE and EXCEPT
* filter by name. Older headerless files restore; damaged ones give 16 and
* change nothing.
SET SAFETY OFF
SAVE TO empty
? Hex("empty.mem")
x = 1.5
SAVE TO one
? Hex("one.mem")
RELEASE ALL
n = 5
SAVE TO small
? Hex("small.mem")
n = 40000
SAVE TO big
? Hex("big.mem")
RESTORE FROM big
? n, TYPE("n")
RELEASE ALL
a = {1, 2}
b = a
DECLARE c[3,4]
FOR i = 1 TO 12
   c[INT((i - 1) / 4) + 1, (i - 1) % 4 + 1] = i
NEXT
s = "text"
d = CTOD("12/17/2026")
t = .T.
k = {|v| v * 2}
SAVE TO m
RELEASE ALL
RESTORE FROM m
b[1] = 9
? a[1], c[2,1], c[3,4], ALEN(c, 1), ALEN(c, 2)
? s, DTOC(d), t, k(21)
z = 1
RESTORE FROM m
? TYPE("z")
z = 1
RESTORE FROM m ADDITIVE
? TYPE("z"), TYPE("s")
RELEASE ALL
RESTORE FROM m ALL LIKE a*
? TYPE("a"), TYPE("s"), TYPE("d")
RELEASE ALL
RESTORE FROM m ALL EXCEPT s
? TYPE("a"), TYPE("s"), TYPE("d")
RELEASE ALL
q1 = 1
q2 = 2
r = 3
SAVE TO part ALL LIKE q*
RELEASE ALL
RESTORE FROM part
? TYPE("q1"), TYPE("q2"), TYPE("r")
RESTORE FROM legacy
? oldnum
keep = "kept"
bad = {"selfref", "longstr", "bigarray", "badblock", "cut"}
FOR i = 1 TO ALEN(bad)
   f = bad[i]
   TRY
      RESTORE FROM &f
   CATCH (Exception e)
      ? f, e.code
   ENDTRY
NEXT
? keep, FILE("ran.txt")
TRY
   RESTORE FROM nosuch
CATCH (Exception e)
   ? e.code
ENDTRY

FUNCTION Hex(name)
   LOCAL h, s, out, i
   h = FOPEN(name)
   s = FREAD(h, 200)
   FCLOSE(h)
   out = ""
   FOR i = 1 TO LEN(s)
      out = out + HexByte(ASC(SUBSTR(s, i, 1))) + " "
   NEXT
RETURN LTRIM(STR(LEN(s))) + ": " + TRIM(out)

FUNCTION HexByte(n)
RETURN SUBSTR("0123456789ABCDEF", INT(n / 16) + 1, 1) + SUBSTR("0123456789ABCDEF", n % 16 + 1, 1)
