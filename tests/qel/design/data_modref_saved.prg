* A form's DataModRef is written by the design source writer (it was left
* out, so a saved form lost it) and made again when the saved class runs.
f = NEW Form()
f.dm = NEW DataModRef()
f.dm.parent = f
d = NEW Designer(f, "saved.wfm")
? d.save()
h = FOPEN("saved.wfm")
DO WHILE .NOT. FEOF(h)
   s = FGETS(h)
   IF "DATAMODREF" $ UPPER(s) .OR. "DM." $ UPPER(s)
      ? LTRIM(s)
   ENDIF
ENDDO
FCLOSE(h)
SET PROCEDURE TO saved.wfm ADDITIVE
g = NEW savedForm()
? g.dm.className, g.dm.parent == g
