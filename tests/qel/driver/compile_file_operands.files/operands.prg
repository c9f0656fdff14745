DIR *.prg
CD ..
ERASE *.bak
DO ..\x
TYPE ..\a.txt
SAVE TO ..\m
REPORT FORM ..\r
SET PROCEDURE TO ..\lib
COPY FILE *.txt TO x
SELECT * FROM t
DIR ..\*.prg ON ..\sub
ERASE ..\old\*.bak
