* Copies of a print job on the PDF printer: the eject before the job, on a
* page where nothing is printed yet, starts no blank page, so three copies
* of two pages make six.
SET SAFETY OFF
SET PRINTER TO copies.pdf
_PCOPIES = 3
SET CONSOLE OFF
SET PRINTER ON
PRINTJOB
? "first"
EJECT
? "second"
ENDPRINTJOB
SET PRINTER OFF
SET CONSOLE ON
CLOSE PRINTER
? FILE("copies.pdf")
