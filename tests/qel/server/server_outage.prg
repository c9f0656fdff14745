* A server that stops under an open connection: the next statement fails
* with 239 at once, without hanging, and once the server is back a new
* connection works. The program starts a server of its own for this
* (postgres_server.sh), so that the suite's shared one keeps running, and
* adds its data source to the work folder's odbc.ini.
RUN "$VORN_TEST_SERVER_SCRIPT" start own > own.txt
h = FOPEN("own/server.info")
port = SUBSTR(FGETS(h, 100), 6)
FCLOSE(h)
h = FOPEN("odbc.ini", "RW")
FSEEK(h, 0, 2)
FPUTS(h, "")
FPUTS(h, "[Own]")
FPUTS(h, "Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so")
FPUTS(h, "Servername=127.0.0.1")
FPUTS(h, "Port=" + port)
FPUTS(h, "Database=postgres")
FPUTS(h, "Username=postgres")
FCLOSE(h)
d = NEW Database("OWN")
d.executeSQL("create table t (n integer)")
d.executeSQL("insert into t values (1)")
RUN "$VORN_TEST_SERVER_SCRIPT" pause own
started = SECONDS()
TRY
   d.executeSQL("insert into t values (2)")
   ? "no error"
CATCH (Exception x)
   ? "down:", x.code, SECONDS() - started < 1
ENDTRY
RUN "$VORN_TEST_SERVER_SCRIPT" resume own
e = NEW Database("OWN")
e.executeSQL("insert into t values (3)")
q = NEW Query()
q.database = e
q.sql = "select count(*)::text as rows from t"
q.active = .T.
? "rows:", q.rowset.fields["rows"].value
q.active = .F.
e.close()
RUN "$VORN_TEST_SERVER_SCRIPT" stop own
