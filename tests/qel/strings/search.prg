* Search and substring functions: overlapping occurrences, counting from
* the end, cuts at the edges, replacement beyond the end, wildcard matches.
? AT('aa','aaaa',2), AT('aa','aaaa',3), AT('x','abc'), AT('abcd','abc'), ATC('b','abcb',2)
? RAT('a','banana'), RAT('a','banana',2), RAT('a','banana',4), RATC('an','banana')
? '[' + LEFT('abc',-1) + ']', LEFT('abc',10), LEFT('abc',2), RIGHT('abc',2), RIGHT('abc',0) + '|', LEFTC('abc',1), RIGHTC('abc',5)
? SUBSTR('abc',2), '[' + SUBSTR('abc',2,0) + ']', SUBSTR('abc',1), SUBSTR('abcdef',2,3), SUBSTRC('abcdef',5,10)
? STUFF('abc',0,1,'X'), STUFF('abc',10,5,'X'), STUFF('abcdef',2,3,''), STUFFC('abc',2,-1,'--')
? LIKE('abc','abc   '), LIKE('a*','abc'), LIKE('a?c','abc'), LIKE('a?','abc'), LIKEC('*.prg','x.prg')
* Many stars over a long text that does not match answer at once.
? LIKE(REPLICATE('*a', 12) + 'b', REPLICATE('a', 3000)), LIKEC(REPLICATE('*a', 12) + '?', REPLICATE('a', 3000))
? LEN('abc'), LEN(''), CLEN('abcd')
* A start past the end warns and gives the empty string.
? SUBSTR('abc',4)
? "[" + SUBSTR('',1) + "]"
