* 100,000 lines of a plain and a bold item (?, then ?? with STYLE "B") on the
* PDF printer, console off: each line chooses a font twice, so the lines per
* second show what a new font choice costs the printer.
SET SAFETY OFF
SET PRINTER TO stylesbench.pdf
SET PRINTER ON
SET CONSOLE OFF
t0 = SECONDS()
FOR i = 1 TO 100000
   ? "plain"
   ?? " bold" STYLE "B"
NEXT
SET PRINTER OFF
CLOSE PRINTER
t1 = SECONDS()
SET CONSOLE ON
? "lines/s", INT(100000 / MAX(t1 - t0, 0.001))
ERASE stylesbench.pdf
