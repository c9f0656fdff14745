* The alternate file takes the console output while SET ALTERNATE is ON and
* until it is closed; an empty name switches it off without an error.
SET SAFETY OFF
SET ALTERNATE TO alt.txt
SET ALTERNATE ON
? "x"
CLOSE ALTERNATE
? "y"
SET ALTERNATE TO ""
? "z"
SET ALTERNATE TO alt.txt ADDITIVE
SET ALTERNATE ON
?? " more"
SET ALTERNATE OFF
?? " not kept"
SET ALTERNATE TO
f = FOPEN("alt.txt")
DO WHILE .NOT. FEOF(f)
  ? "[" + FGETS(f) + "]"
ENDDO
FCLOSE(f)
ERASE alt.txt
