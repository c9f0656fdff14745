* The double-byte and Japanese functions on a single-byte system.
? ISKANJI('a'), ISCHINA('é'), ATOC('abc'), ATOCL('2004')
? TOHIRA('abc'), TOKATA('abc'), TOROMAJI('abc'), BTOW('AB'), WTOB('AB')
? FEPMODE(), FEPMODE(3), FEPMODE(9), FEPMODE()
