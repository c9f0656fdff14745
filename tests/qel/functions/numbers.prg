* Number conversion, rounding, bit and program-state functions.
? STR(5, 3, 0, '0')
? VAL('12abc'), VAL('1e3')
? ROUND(2.5, 0), ROUND(-2.5, 0), ROUND(1234, -2)
? INT(-2.5)
? HTOI('ff'), ITOH(-1), ITOH(255, 4)
? BITAND(-1, -1), BITZRSHIFT(-8, 1)
? TYPE('1/'), ERROR()
? IIF(1 < 2, "yes", "no")
? MOD(7, 3), ABS(-4), MAX(3, 9), MIN(3, 9)
? SQRT(16), LOG10(1000)
* A logarithm of zero or less is 0 with a warning that says why, as is a
* non-positive argument number.
? LOG(0), LOG10(-1)
? ArgumentOf(0)

FUNCTION ArgumentOf(n)
RETURN ARGVECTOR(n)
