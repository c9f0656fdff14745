PROCEDURE FromProcs
? "from the procedure file"
