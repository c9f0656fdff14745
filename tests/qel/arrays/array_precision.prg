* Sort keys compare to SET PRECISION significant digits (10 to 20, 10 at start).
n = {1.00000000002, 1.00000000001, 0.5}
? SET("PRECISION"), ASORT(n), n[1], n[2] - n[3] > 0
SET PRECISION TO 20
n = {1.00000000002, 1.00000000001, 0.5}
? SET("PRECISION"), ASORT(n), n[1], n[2] - n[3] < 0
n = {1.00000000002, 1.00000000001, 0.5}
? n.sort(1, 3, 1), n[1] - n[2] > 0, n[3]
SET PRECISION TO
? SET("PRECISION")
