PROCEDURE p
? "p"
