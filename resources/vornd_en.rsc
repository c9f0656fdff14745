# The debugger's English resource library (VORND_EN.DLL): its menus,
# accelerators, icon and strings. Numbers are fixed by the system; texts
# are ours.
catalogue none

icon 2001 icons/vorn.ico

# The main frame with no source window (template 2001).
menu 2001
  popup "&File"
    item "&Open...\tCtrl+O" 8001
    separator
    item "E&xit" 8005
  end
  popup "&Help"
    item "&Contents" 8162
    item "&About" 8165
  end
end

# The source windows (template 2002).
menu 2002
  popup "&File"
    item "&Open...\tCtrl+O" 8001
    item "&Close Page" 8006
    separator
    item "E&xit" 8005
  end
  popup "&Debug"
    item "&Run\tF9" 8051
    item "&Stop Program" 8052
    item "Run to &Cursor\tF4" 8053
    separator
    item "Step &Over\tF8" 8056
    item "Step &Into\tF7" 8057
    item "Step O&ut\tShift+F8" 8058
    separator
    item "Toggle &Breakpoint\tCtrl+B" 8105
    item "&Clear All Breakpoints" 8104
    item "Break at &Next Line" 8107
    separator
    item "Add &Watch\tCtrl+W" 8080
    item "&Go to Frame" 8182
  end
  popup "&View"
    item "&Watch" 8142
    item "&Call Stack" 8143
    item "&Variables" 8144
    item "&Trace" 8146
  end
  popup "&Edit"
    item "Clear &Trace\tCtrl+L" 8183
  end
  popup "&Window"
    item "&Cascade" 57650
  end
  popup "&Help"
    item "&Contents" 8162
    item "&About" 8165
  end
end

# The context menu of a source window (template 2002 + 20).
menu 2022
  popup "Source"
    item "Run to &Cursor" 8053
    item "&Copy" 57634
    item "Add &Watch" 8185
  end
end

# The context menus of the tool windows.
menu 2023
  popup "Watch"
    item "&New Watch\tCtrl+A" 8081
    item "&Delete Watch" 8082
    item "&Edit Watch" 8083
    item "Edit &Value" 8084
    separator
    item "Delete &All Watches" 8086
  end
end

menu 2025
  popup "Call Stack"
    item "&Go to Frame" 8182
  end
end

menu 2026
  popup "Variables"
    item "Edit &Value" 8071
    item "Add to &Watch" 8191
  end
end

menu 2027
  popup "Trace"
    item "Clear &Trace" 8183
  end
end

accelerators 2001
  key O 8001 ctrl
end

accelerators 2002
  key O 8001 ctrl
  key F9 8051
  key F4 8053
  key F8 8056
  key F7 8057
  key F8 8058 shift
  key B 8105 ctrl
  key W 8080 ctrl
  key L 8183 ctrl
end

string 2001 "Tazra Vorn Debugger"
string 2002 "Source"
string 8001 "Opens a program file\nOpen"
string 8005 "Ends the debugger\nExit"
string 8006 "Closes the page\nClose Page"
string 8051 "Runs the program on\nRun"
string 8052 "Ends the program\nStop Program"
string 8053 "Runs the program to the line of the cursor\nRun to Cursor"
string 8056 "Runs the line, procedures called from it included\nStep Over"
string 8057 "Runs the line, stopping inside a procedure it calls\nStep Into"
string 8058 "Runs on to the caller of the procedure\nStep Out"
string 8104 "Removes every breakpoint and break condition\nClear All Breakpoints"
string 8105 "Sets or removes the breakpoint of the cursor's line\nToggle Breakpoint"
string 8107 "Stops the program at the next line it reaches\nBreak at Next Line"
string 8071 "Changes the value of the chosen variable\nEdit Value"
string 8080 "Watches the chosen variable or the expression at the cursor\nAdd Watch"
string 8081 "Adds a watch expression\nNew Watch"
string 8082 "Removes the chosen watch\nDelete Watch"
string 8083 "Changes the chosen watch expression\nEdit Watch"
string 8084 "Changes the value of the chosen watch\nEdit Value"
string 8086 "Removes every watch\nDelete All Watches"
string 8142 "Shows or hides the watch window\nWatch"
string 8143 "Shows or hides the call stack window\nCall Stack"
string 8144 "Shows or hides the variables window\nVariables"
string 8146 "Shows or hides the trace window\nTrace"
string 8182 "Shows the source and the variables of the chosen call level\nGo to Frame"
string 8183 "Empties the trace window\nClear Trace"
string 8185 "Watches the expression at the cursor\nAdd Watch"
string 8191 "Watches the chosen variable\nAdd to Watch"
string 8151 "Changes the debugger's options\nProperties"
string 8162 "Shows the help's contents\nHelp Contents"
string 8165 "Shows the debugger's version\nAbout"
string 36012 "Watch"
string 36014 "Call Stack"
string 36015 "Variables"
string 36016 "Trace"
string 36017 "Standard"
string 36021 "Open Source File"
string 36023 "Assign Value"
string 36203 "Line"
string 36204 "File"
string 36206 "Function"
string 36251 "<not available>"
string 36252 "<empty>"
string 36404 "The debugger's main window could not be created."
string 36410 "Program Error"
string 36411 "The file %s is no longer there."
