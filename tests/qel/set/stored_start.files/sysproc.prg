PROCEDURE FromSystem
? "from the system procedure file"
