* DO of the program's own file runs it again, with its arguments.
PARAMETERS depth
IF PCOUNT() = 0
  depth = 1
ENDIF
? "depth", depth
IF depth < 3
  DO do_self WITH depth + 1
ENDIF
? "back from", depth
