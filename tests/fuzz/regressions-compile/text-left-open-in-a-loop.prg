FOR n = 1 TO 2
TEXT
  a line of text
