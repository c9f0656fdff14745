* Calls of an outside library's function declared with EXTERN: 1,000,000
* calls of add(i, 1) (the loop alone subtracted, the nanoseconds a call),
* then 100,000 calls with a 20-character CSTRING argument written back.
* Run in a folder holding the tests' library (build/tests/media/extern/
* libvorntest.so).
EXTERN CINT add(CINT, CINT) "./libvorntest.so"
EXTERN CINT shorten(CSTRING) "./libvorntest.so"
t = SECONDS()
for i = 1 to 1000000
  x = add(i, 1)
next
a = SECONDS() - t
t = SECONDS()
for i = 1 to 1000000
  x = i + 1
next
b = SECONDS() - t
? "extern add", a, "loop alone", b, "per call ns", (a - b) * 1000
t = SECONDS()
for i = 1 to 100000
  s = "abcdefghijklmnopqrst"
  x = shorten(s)
next
? "cstring", SECONDS() - t
