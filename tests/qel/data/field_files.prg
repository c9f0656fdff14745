* A memo field's copyToFile and replaceFromFile: the memo's text to a file
* (added to its end with .T.), a file's text into the memo (added to the
* memo with .F.), written by save(); the argument and field-kind errors.
q = NEW Query("select * from notes")
r = q.rowset
f = r.fields["NOTES"]
? f.copyToFile("out.txt")
? FILE("out.txt"), LEN(f.value)
f.copyToFile("out.txt", .T.)
h = FOPEN("out.txt")
? FSEEK(h, 0, 2) == 2 * LEN(f.value)
FCLOSE(h)
? f.replaceFromFile("in.txt")
? r.modified, f.value
r.save()
r.next()
f.replaceFromFile("in.txt", .F.)
r.save()
q.active = .F.
USE notes
? MLINE(notes, 1), MLINE(notes, 2)
SKIP
? notes
USE
q.active = .T.
TRY
   r.fields["NAME"].replaceFromFile("in.txt")
CATCH (Exception e)
   ? "replaceFromFile on NAME", e.code
ENDTRY
TRY
   r.fields["NAME"].copyToFile("x.txt")
CATCH (Exception e)
   ? "copyToFile on NAME", e.code
ENDTRY
TRY
   f.replaceFromFile("in.txt", .T., .T.)
CATCH (Exception e)
   ? "three arguments", e.code, e.message
ENDTRY
TRY
   f.replaceFromFile("nosuch.txt")
CATCH (Exception e)
   ? "no file", e.code
ENDTRY
TRY
   f.copyToFile()
CATCH (Exception e)
   ? "no name", e.code
ENDTRY
q.active = .F.
TRY
   f.copyToFile("out.txt")
CATCH (Exception e)
   ? "closed", e.code
ENDTRY
