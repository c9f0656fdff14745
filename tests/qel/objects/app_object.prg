* _APP holds the application object from the start: its class, the source
* aliases the settings file gave, the error settings with their defaults
* and checks, and the properties only a frame has, which say so.
? TYPE("_app"), _app.className, _app.baseClassName
? TYPE("_app.sourceAliases"), _app.sourceAliases.className
? _app.sourceAliases.isKey("Forms"), _app.sourceAliases.count() == 2
? _app.insert, _app.web, _app.language, _app.errorAction, _app.errorLogMaxSize
? _app.errorLogFile, _app.errorHtmFile, _app.ddeServiceName, _app.terminateTimerInterval
? "exe", UPPER(RIGHT(_app.exeName, 5)), TYPE("_app.session"), _app.session.className
_app.errorLogFile = "my.log"
_app.errorHtmFile = ""
_app.errorLogMaxSize = 2048
_app.insert = .F.
? _app.errorLogFile, _app.errorHtmFile, _app.errorLogMaxSize, _app.insert
_app.errorLogFile = ""
? _app.errorLogFile
? _app.addToMRU("", 1)
* Refused values and what a frame has.
FOR i = 1 TO 6
  TRY
    DO CASE
      CASE i = 1
        _app.errorLogMaxSize = 2049
      CASE i = 2
        _app.errorAction = 6
      CASE i = 3
        _app.web = .T.
      CASE i = 4
        _app = 1
      CASE i = 5
        ? _app.frameWin
      CASE i = 6
        _app.statusBar = .F.
    ENDCASE
    ? i, "accepted"
  CATCH (Exception e)
    ? i, e.code, e.message
  ENDTRY
NEXT
? _app.errorLogMaxSize, _app.errorAction
