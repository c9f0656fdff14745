# The text files hold every value whole, at fixed columns in the SDF file.
sdf = open("wide.txt", "rb").read()
assert sdf == (b"     123456         1234567.89120240229 13:45:06one\r\n"
               b"-2147483647  -0.333333333333333                 two\r\n"
               b"                     -1.25e+300                    \r\n"), sdf
csv = open("wide.csv", "rb").read()
assert csv == (b'123456,1234567.891,20240229 13:45:06,"one"\r\n'
               b'-2147483647,-0.333333333333333,,"two"\r\n'
               b',-1.25e+300,,""\r\n'), csv
assert open("big.txt", "rb").read() == b"    -10000000000.125\r\n"
