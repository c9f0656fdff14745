* The alternate file is text in the language driver's character set, its lines
* ended by CR LF and the file by the mark 26, which ADDITIVE writes over; AUX
* and CON are devices, not files; ADDITIVE needs a file to go on with.
SET SAFETY OFF
SET ALTERNATE TO alt.txt
SET ALTERNATE ON
? "grün"
CLOSE ALTERNATE
? bytes("alt.txt")
SET ALTERNATE TO alt.txt ADDITIVE
SET ALTERNATE ON
? "more"
CLOSE ALTERNATE
? bytes("alt.txt")
TRY
  SET ALTERNATE TO AUX
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  SET ALTERNATE TO con.txt
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  SET ALTERNATE TO nosuch.txt ADDITIVE
CATCH (Exception e)
  ? e.code, FILE("nosuch.txt")
ENDTRY
? FILE("aux.txt"), FILE("con.txt")
* A name that is no text is the type error, never a file nobody gets.
names = {.F., 5, CTOD("01/02/26")}
FOR i = 1 TO ALEN(names)
  TRY
    SET ALTERNATE TO (names[i])
  CATCH (Exception e)
    ? e.code, e.message
  ENDTRY
NEXT
TRY
  LIST MEMORY TO FILE (.F.)
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? SET("ALTERNATE"), FILE("false.txt"), FILE("5.txt"), FILE(".F..txt")
ERASE alt.txt

FUNCTION bytes(name)
  LOCAL h, s, c
  h = FOPEN(name)
  s = ""
  DO WHILE .NOT. FEOF(h)
    c = FREAD(h, 1)
    s = s + " " + LTRIM(STR(ASC(c)))
  ENDDO
  FCLOSE(h)
RETURN LTRIM(s)
