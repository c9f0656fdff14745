* The default session has one object however it is reached: a Database's
* session and _app.session are the same, and what a program stores on it
* stays after every reference the program held is released.
d = NEW Database()
a = d.session
? a == _app.session
a.extra = 5
RELEASE a
b = d.session
? b == _app.session, b.extra
c = _app.session
c.other = 7
RELEASE c, b
? _app.session.other, d.session.extra, (NEW Database()).session == _app.session
