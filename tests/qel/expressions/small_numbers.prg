* Numbers below 0.1 show their own digits, in scientific notation and with
* many decimals alike; decimal halves still round away from zero.
? 0.000123, 1e-10, 1e-5 * 3
? STR(0.00001234,12,10), STR(0.0000015,9,6), STR(0.015,5,2), STR(-0.005,5,2)
SET DECIMALS TO 15
? 1e-5, 0.07
