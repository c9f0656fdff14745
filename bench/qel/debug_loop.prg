* A loop of 100,000 lines, the anchor of the same loop run under the
* debugger (bench/debugger/debug_loop.sh); prints its seconds.
LOCAL t, i, n
t = SECONDS()
n = 0
FOR i = 1 TO 50000
   n = n + i
NEXT
? "seconds", SECONDS() - t
