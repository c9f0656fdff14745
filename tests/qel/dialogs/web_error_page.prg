* A web application's error goes to standard output as the error page
* (error action 1): the developer's template after the CGI header, each
* placeholder filled at its first place (the second %m stays); the
* program ends there.
_app.errorHtmFile = "C:" + SET("DIRECTORY") + "/err.htm"
_app.errorAction = 1
? "before"
DO Fails
? "after"

PROCEDURE Fails
y = nosuchvariable + 1
