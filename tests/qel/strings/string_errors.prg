* Errors of the String methods, by number: a code block per case.
cases = { ;
  {|| "abc".substring(1)}, ;
  {|| "abc".indexOf("a", 1, 2)}, ;
  {|| "abc".bold(1)}, ;
  {|| "abc".stuff(1, -1, "x")}, ;
  {|| "abc".chr(256)}, ;
  {|| "abc".chr(-1)}, ;
  {|| "abc".space(-1)}, ;
  {|| "abc".replicate("x", -1)}, ;
  {|| LEN("abc".space(2000000000))}, ;
  {|| LEN("abc".replicate("abc", 400000000))}, ;
  {|| "A".getByte(2)}, ;
  {|| "A".getByte(-1)}, ;
  {|| NEW String("A").setByte(0, 256)}, ;
  {|| NEW String("A").setByte(2, 1)}, ;
  {|| NEW String("a", "b")} }
FOR i = 1 TO ALEN(cases)
  TRY
    ? i, cases[i]()
  CATCH (Exception e)
    ? i, e.code, e.message
  ENDTRY
NEXT
s = NEW String("abc")
TRY
  s.length = 5
CATCH (Exception e)
  ? "length", e.code, e.message
ENDTRY
