* The File class: create, write lines, position, close twice, queries by
* name, reading lines back, and its errors.
f = NEW File()
? f.handle, f.path == ""
? f.create("t.txt")
? f.puts("abc")
? f.position
? f.close(), f.close()
? f.size("t.txt")
? f.exists("t.txt"), f.exists("*.txt"), f.exists("nosuch.txt")
? f.date("t.txt") = FDATE("t.txt"), f.time("t.txt") = FTIME("t.txt")
? f.open("lines.txt")
? RIGHT(f.path, 9)
? f.readln(), f.gets(), f.eof()
? f.seek(0, 2)
? f.seek(1)
? f.read(2), f.read(0) == "", f.read(-5) == ""
TRY
   ? f.seek(0, 3)
CATCH (Exception e)
   ? "origin", e.code
ENDTRY
TRY
   ? f.readln(10, "abc")
CATCH (Exception e)
   ? "mark", e.code
ENDTRY
? f.close()
TRY
   ? f.read(1)
CATCH (Exception e)
   ? "closed", e.code
ENDTRY
TRY
   ? f.create("PRN")
CATCH (Exception e)
   ? "device", e.code
ENDTRY
TRY
   ? f.date("*.txt")
CATCH (Exception e)
   ? "wildcard", e.code
ENDTRY
TRY
   ? f.size(5)
CATCH (Exception e)
   ? "number", e.code, e.message
ENDTRY
TRY
   ? f.rename("t.txt", "other.txt")
CATCH (Exception e)
   ? "rename onto", e.code, f.size("t.txt"), f.size("other.txt")
ENDTRY
TRY
   g = NEW File(1)
CATCH (Exception e)
   ? "arguments", e.code
ENDTRY
TRY
   ? f.open("nosuch.txt")
CATCH (Exception e)
   ? "open", e.code
ENDTRY
? f.rename("t.txt", "u.txt"), FILE("t.txt"), FILE("u.txt")
? f.copy("u.txt", "v.txt"), f.size("v.txt")
? f.delete("v.txt"), FILE("v.txt"), f.delete("v.txt")
? f.open("STDOUT"), f.path == ""
? f.puts("hi")
? f.close()
