* ? of 200,000 short lines into the alternate file with SET CONSOLE OFF:
* the cost of the output devices and the line counting per line.
SET SAFETY OFF
SET CONSOLE OFF
SET ALTERNATE TO bench_alt.txt
SET ALTERNATE ON
FOR i = 1 TO 200000
   ? "line"
NEXT
SET ALTERNATE OFF
CLOSE ALTERNATE
SET CONSOLE ON
? _PLINENO
ERASE bench_alt.txt
