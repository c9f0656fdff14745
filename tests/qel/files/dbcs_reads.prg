* On a double-byte code page a read never ends inside a character: a last
* byte that leads one is given back (the count one less, the position one
* byte back), so that the next read gets the whole character. k.txt holds
* 61 82 A0 62, g.txt 78 82 A0 0D 0A 79 82.
h = FOPEN("k.txt")
s = FREAD(h, 2)
? s, LEN(s), FSEEK(h, 0, 1)
s = FREAD(h, 10)
? RIGHT(s, 1), FSEEK(h, 0, 1)
FCLOSE(h)
* FGETS the same: a line cut by its count ends before the character; a lead
* byte that ends the file stays read, so that the end is reached.
h = FOPEN("g.txt")
s = FGETS(h, 2)
? s, LEN(s), FSEEK(h, 0, 1)
s = FGETS(h)
? FSEEK(h, 0, 1)
s = FGETS(h)
? LEFT(s, 1), FSEEK(h, 0, 1), FEOF(h)
FCLOSE(h)
* In binary mode the bytes pass as they are.
h = FOPEN("k.txt", "RB")
s = FREAD(h, 2)
? LEN(s), FSEEK(h, 0, 1)
FCLOSE(h)
