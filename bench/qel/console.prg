* ? and ?? of 200,000 short lines to the screen (standard output, sent to a
* file or /dev/null by the caller): the cost of the routing, the screen
* device and the line counting per line. The last line holds the rates.
n = 200000
t0 = SECONDS()
FOR i = 1 TO n
   ? "line"
NEXT
t1 = SECONDS()
FOR i = 1 TO n
   ?? "a", "b"
   ?
NEXT
t2 = SECONDS()
? "lines/s ?", LTRIM(STR(n / MAX(t1 - t0, 0.01), 12)), "??", LTRIM(STR(n / MAX(t2 - t1, 0.01), 12))
