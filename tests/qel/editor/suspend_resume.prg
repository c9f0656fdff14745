* SUSPEND gives the environment back while the program waits: what is typed
* runs at the command window, and RESUME goes on after the SUSPEND.
TESTUI("framecommand", 2102)
KEYBOARD "? 'inside'{ENTER}RESUME{ENTER}"
? "before"
SUSPEND
? "after"
