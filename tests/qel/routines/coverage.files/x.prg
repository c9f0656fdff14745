IF .T.
   ? "then"
ELSE
   ? "else"
ENDIF
