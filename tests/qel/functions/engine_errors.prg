* No engine call has failed yet: the last engine and server errors are empty.
? DBERROR()
? SQLERROR()
? "[" + DBMESSAGE() + "]"
? "[" + SQLMESSAGE() + "]"
