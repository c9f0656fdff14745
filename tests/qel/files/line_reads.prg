* Lines read one after another: short and long lines (past the first
* read's 512 bytes and past 64 KB), reads and seeks between them, another
* end-of-line mark and the file's end; each read takes up where the last
* one left the file.
SET SAFETY OFF
h = FCREATE("lines.txt")
FPUTS(h, "one")
FPUTS(h, REPLICATE("a", 600))
FPUTS(h, "two")
FPUTS(h, REPLICATE("b", 70000))
FPUTS(h, "three;four;five")
FWRITE(h, "last")
FCLOSE(h)
h = FOPEN("lines.txt")
? FGETS(h), LEN(FGETS(h)), FGETS(h)
? "position", FSEEK(h, 0, 1)
? "read", FREAD(h, 3), LEN(FGETS(h)), FGETS(h, 100, ";")
? "back", FSEEK(h, 5), LEN(FGETS(h)), FGETS(h)
? "skip", FSEEK(h, 3, 1), LEN(FGETS(h)), FGETS(h, 100, ";"), FGETS(h, 100, ";")
? "cut", FGETS(h, 2), FGETS(h), FEOF(h), "[" + FGETS(h) + "]", FEOF(h)
? "again", FSEEK(h, -4, 2), FGETS(h), FEOF(h)
FCLOSE(h)
ERASE lines.txt
