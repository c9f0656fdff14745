* One client of server_clients.prg: 2,000 rows, each its own statement.
client = VAL(GETENV("CLIENT"))
d = NEW Database("SHOP")
FOR i = 1 TO 2000
   d.executeSQL("insert into log values (" + LTRIM(STR(client)) + ", " + LTRIM(STR(i)) + ")")
NEXT
d.close()
