* The Application object's error files picked in the inspector, answered
* by the script in answers.txt: the builder button shows on both rows; the
* file chosen becomes the member and its row, a cancel keeps both.
? inspect(_app), TESTUI("expandall", .T.) > 0
? TESTUI("rowflags", "errorLogFile"), TESTUI("rowflags", "errorHtmFile")
? TESTUI("builder", "errorLogFile"), RIGHT(LOWER(_app.errorLogFile), 9)
? TESTUI("rowvalue", "errorLogFile") == _app.errorLogFile
? TESTUI("builder", "errorLogFile"), RIGHT(LOWER(_app.errorLogFile), 9)
? TESTUI("builder", "errorHtmFile"), RIGHT(LOWER(_app.errorHtmFile), 9)
? TESTUI("rowvalue", "errorHtmFile") == _app.errorHtmFile
