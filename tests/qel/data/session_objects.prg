* Session objects: NEW Session() is an active session of its own engine
* session and work areas, which become the current ones; lockRetryCount
* takes 0-32767 only, lockRetryInterval asks the engine and treats a value
* out of range as a read; login answers false while table security is off;
* a handler of onProgress hears the engine's progress of a long operation.
* Releasing the session closes its databases before its engine session
* ends, and the default work areas are current again.
USE people
s = NEW Session()
? s.className, s.handle <> 0, "[" + ALIAS() + "]"
s.lockRetryCount = 7
s.lockRetryCount = -1
? s.lockRetryCount
interval = s.lockRetryInterval
s.lockRetryInterval = 40000
? s.lockRetryInterval == interval
s.lockRetryInterval = 3
? s.lockRetryInterval
? s.login("", "", ""), s.login("staff", "ann", "secret"), s.access(), "[" + s.user() + "]"
d = NEW Database()
d.session = s
d.databaseName = "MYDATA"
d.active = .T.
s.onProgress = {|n, t| ShowProgress(n, t)}
? d.packTable("big")
s.onProgress = NULL
? d.packTable("big")
* A handler that fails: the pack completes and the handler's error follows.
s.onProgress = {|n, t| NoSuchFunction(n)}
TRY
   d.packTable("big")
CATCH (Exception e)
   ? "failing handler", e.code
ENDTRY
s = NULL
? d.active, d.handle, d.session == NULL, ALIAS()

FUNCTION ShowProgress(n, t)
   ? "progress", n, "[" + t + "]"
RETURN .T.
