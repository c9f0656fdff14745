# The debugger's English resource library (VORND_EN.DLL): its menus, dialogs,
# accelerators, icon and strings. Numbers are fixed by the system; texts
# are ours.
language 0x0409
version 2.2.1.0 "2.21"
# The strings: the debugger's own below, and the shared catalogue's texts of
# the identifiers the debugger's table holds.
catalogue ids debugger_string_ids.txt

include debugger_pictures.rsc

# The editor's key maps (the default one, then the classic one).
keymap 966 keymaps/default.keymap
keymap 967 keymaps/classic.keymap

# The main frame with no source window (template 2001).
menu 2001
  popup "&File"
    item "&Open...\tCtrl+O" 8001
    separator
    item "Recent File" 57616 MF_GRAYED
    separator
    item "E&xit" 8005
  end
  popup "&Properties"
    item "Debugger &Properties" 8151
  end
  popup "&Help"
    item "&Active Topic\tF1" 2301
    item "&Contents and Index\tShift+F1" 8162
    separator
    item "&Programmer's Guide" 8163
    item "The &Language" 8164
    item "&Using Help" 57668
    separator
    item "&About Tazra Vorn Debugger" 8165
  end
end

# The source windows (template 2002).
menu 2002
  popup "&File"
    item "&Open...\tCtrl+O" 8001
    separator
    item "Recent File" 57616 MF_GRAYED
    separator
    item "E&xit" 8005
  end
  popup "&Edit"
    item "&Copy\tCtrl+C" 57634
    separator
    item "&Find...\tCtrl+F" 8023
    item "Find &Next\tCtrl+K" 8024
    separator
    item "&Go to Line...\tCtrl+G" 8021
    separator
    item "&Open the File at the Cursor" 8007
    item "Close &Page" 8006
    separator
    item "Clear &Trace\tCtrl+L" 8183
  end
  popup "&View"
    item "&Watch" 8142
    item "&Call Stack" 8143
    item "&Variables" 8144
    item "&Trace" 8146
    separator
    item "Customi&ze Tool Windows..." 8147
  end
  popup "&Run"
    item "&Run\tF9" 8051
    item "&Stop Program" 8052
    separator
    item "Step &Over\tF8" 8056
    item "Step &Into\tF7" 8057
    item "Step O&ut\tShift+F8" 8058
    separator
    item "Run to &Cursor\tF4" 8053
  end
  popup "&Debug"
    item "Toggle &Breakpoint\tCtrl+B" 8105
    item "&Clear All Breakpoints" 8104
    item "Break at &Next Line" 8107
    item "B&reakpoints..." 8141
    separator
    item "Add &Watch\tCtrl+W" 8080
    item "&Delete Watch" 8082
    item "Delete &All Watches" 8086
    separator
    item "Edit Watch &Name" 8083
    item "Edit Watch &Value" 8084
    item "Edit Variable V&alue" 8071
    separator
    item "&Go to the Call Level" 8182
  end
  popup "&Properties"
    item "Debugger &Properties" 8151
  end
  popup "&Window"
    item "&Cascade" 57650
    item "Tile &Vertically" 57652
    item "Tile &Horizontally" 57651
    item "&Arrange Icons" 57649
  end
  popup "&Help"
    item "&Active Topic\tF1" 2301
    item "&Contents and Index\tShift+F1" 8162
    separator
    item "&Programmer's Guide" 8163
    item "The &Language" 8164
    item "&Using Help" 57668
    separator
    item "&About Tazra Vorn Debugger" 8165
  end
end

# The context menu of a source window (template 2002 + 20).
menu 2022
  popup "Source"
    item "&Find...\tCtrl+F" 8023
    item "Find &Next\tCtrl+K" 8024
    separator
    item "&Go to Line...\tCtrl+G" 8021
    separator
    item "&Open the File at the Cursor" 8007
    item "Close &Page" 8006
    separator
    item "Toggle &Breakpoint\tCtrl+B" 8105
    separator
    item "&Watch the Expression at the Cursor" 8185
  end
end

# The context menus of the tool windows.
menu 2023
  popup "Watch"
    item "&New Watch...\tCtrl+A" 8081
    item "&Delete Watch" 8082
    item "&Edit Watch" 8083
    item "Edit &Value" 8084
    item "Delete &All Watches" 8086
  end
end

menu 2025
  popup "Call Stack"
    item "&Go to the Line of the Call Level" 8182
  end
end

menu 2026
  popup "Variables"
    item "Add to &Watch" 8191
    item "Edit &Value" 8071
  end
end

menu 2027
  popup "Trace"
    item "Clear &Trace\tCtrl+L" 8183
  end
end

# The frame's keys, for every window of the debugger.
accelerators 2001
  key A 8081 ctrl
  key B 8105 ctrl
  key F 8023 ctrl
  key G 8021 ctrl
  key L 8183 ctrl
  key K 8024 ctrl
  key O 8001 ctrl
  key P 8026 ctrl
  key W 8080 ctrl
  key Z 57643 ctrl
  key X 57635 ctrl
  key C 57634 ctrl
  key V 57637 ctrl
  key VK_BACK 57643 alt
  key VK_DELETE 57635 shift
  key VK_INSERT 57634 ctrl
  key VK_INSERT 57637 shift
  key F1 2301
  key F1 8162 shift
  key F4 8053
  key F8 8056
  key F7 8057
  key F9 8051
  key F10 2330 shift
  key F8 8058 shift
end

# The framework's choice of a new document's kind.
dialog 30721 0,0,183,70 caption="New" style=0x80C800C0 font=8,"MS Sans Serif"
  control Static "&New " -1 6,5,123,8 style=WS_VISIBLE
  control ListBox "" 100 6,15,123,49 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LBS_NOTIFY
  control Button "OK" 1 137,6,40,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 137,23,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 57670 137,43,40,14 style=WS_VISIBLE|WS_TABSTOP
end

string 2001 "Tazra Vorn Debugger"
string 2002 "Source"
string 2003 "Watch"
string 2004 "Breakpoints"
string 2005 "Call Stack"
string 2006 "Variables"
string 2007 "Trace"
string 8024 "Finds the next place of the text\nFind Next"
string 8026 "Goes to the procedure given\nGo to Procedure"
string 8027 "Ends debugging and edits the file at the cursor\nEdit"
string 8106 "Shows the source at the chosen breakpoint\nGo to Breakpoint"
string 8145 "Opens or activates the source window\nOpen Module"
string 36011 "Source"
string 36013 "Breakpoints"
string 36022 "Choose another file"
string 57344 "Tazra Vorn Debugger"
string 59392 "Shows or hides the tool bar\nToggle Tool Bar"
string 59393 "Shows or hides the status bar\nToggle Status Bar"
string 8001 "Opens a program file\nOpen"
string 8005 "Ends the debugger\nExit"
string 8006 "Closes the page\nClose Page"
string 8051 "Runs the program on\nRun"
string 8052 "Ends the program\nStop Program"
string 8053 "Runs the program to the line of the cursor\nRun to Cursor"
string 8056 "Runs the line, procedures called from it included\nStep Over"
string 8057 "Runs the line, stopping inside a procedure it calls\nStep Into"
string 8058 "Runs on to the caller of the procedure\nStep Out"
string 8021 "Moves the cursor to the line of the number given\nGo to Line"
string 8141 "Lists the breakpoints and break conditions\nBreakpoints"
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
string 36205 "Condition"
string 36206 "Function"
string 36700 "The number of the line to go to"
string 36710 "The breakpoints and break conditions"
string 36711 "Shows the chosen breakpoint's line"
string 36712 "Removes the chosen breakpoint or condition"
string 36713 "Removes every breakpoint and break condition"
string 36714 "Adds or changes a break condition"
string 36715 "Keeps the breakpoints for the next start of the debugger"
string 36720 "The expression that stops the program while it is true"
string 36721 "Adds the condition"
string 36722 "Puts the condition in place of the chosen one"
string 36723 "The condition holds for the breakpoint's line only"
string 36724 "The condition is checked at every line"
string 36741 "Stops the program at an error and shows it"
string 36742 "Ends the program when the debugger closes"
string 36743 "Lists the members of the object the method runs for"
string 36744 "Lists the public variables"
string 36745 "Lists the system's own variables"
string 34260 "Shows the source files as pages of one window"
string 34261 "Shows pictures beside the names in the outline of a source"
string 36251 "<not available>"
string 36252 "<empty>"
string 36401 "The language-driver library could not be started."
string 36402 "The language-driver library is of a wrong version."
string 36403 "%s\nTazra Vorn Debugger cannot start."
string 36404 "The debugger's main window could not be created."
string 36410 "Program Error"
string 36412 "Tazra Vorn Debugger"
string 20510 "The file cannot be read: "
string 8147 "Chooses the tool windows that are open and those that may dock\nCustomize Tool Windows"
string 36730 "Tick the tool windows to open"
string 36731 "Tick the tool windows that may dock at the frame's sides"
string 36732 "Shows the buttons' tips"
string 36733 "Draws the tool bar's buttons flat"
string 8023 "Finds a text in the source\nFind"
string 33229 "The start of the text was reached."
string 33230 "Go on from the end?"
string 33231 "The end of the text was reached."
string 33232 "Go on from the beginning?"
string 33233 "The text was not found."
string 31906 "The text to find"
string 31928 "Finds only whole words"
string 31903 "Finds only texts of the same capitals"
string 31930 "Finds toward the start of the text"
string 31929 "Finds toward the end of the text"
string 36411 "The file %s is no longer there."

# Go to line: the number (1012) and the arrows that step it (1013).
dialog 1011 0,0,150,52 caption="Go to Line" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Sans Serif"
  control Static "&Line number:" -1 7,9,60,8 style=WS_VISIBLE
  control Edit "" 1012 70,7,60,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control msctls_updown32 "" 1013 130,7,10,12 style=WS_VISIBLE|UDS_ALIGNRIGHT|UDS_ARROWKEYS
  control Button "OK" 1 20,30,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 80,30,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# About: the picture is a bitmap button of the stepskin library's class
# (creation data: show bitmap and text, transparent, embossed; normal
# bitmap 1003; border 0; purple transparent; positions 0; layout 1).
dialog 1001 0,0,220,156 caption="About Tazra Vorn Debugger" style=0x90C800C0 font=8,"MS Sans Serif"
  control BQenBtnIIa "" 1003 -52,14,322,110 style=0x58000100 data=0x1B,1003,0,0,0,0,128,0,128,0,0,0,0,1
  control Static "Tazra Vorn Debugger, version 2.21" -1 7,126,150,8 style=WS_VISIBLE
  control Button "OK" 1 163,136,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
end

# Tool windows: the open ones (1072), the dockable ones (10), tips (1074),
# flat buttons (1075).
dialog 1071 0,0,230,130 caption="Tool Windows" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Sans Serif"
  control Static "&Open:" -1 7,7,100,8 style=WS_VISIBLE
  control ListBox "" 1072 7,17,100,60 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY
  control Static "&Dockable:" -1 115,7,100,8 style=WS_VISIBLE
  control ListBox "" 10 115,17,100,60 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY
  control Button "Show &tips" 1074 7,84,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Flat buttons" 1075 115,84,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 7,106,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 62,106,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 117,106,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# Find text: the text (1101), whole words (1102), match case (1103), the
# direction (1104 up, 1105 down), Find (1106).
dialog 1100 0,0,240,74 caption="Find" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Sans Serif"
  control Static "Fi&nd what:" -1 7,9,40,8 style=WS_VISIBLE
  control Edit "" 1101 50,7,125,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Match &whole word only" 1102 7,26,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Match &case" 1103 7,40,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Direction" -1 110,24,65,30 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&Up" 1104 115,36,28,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Down" 1105 145,36,28,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Find Next" 1106 183,6,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Close" 1 183,23,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 183,40,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The breakpoints: the list (1052) and its buttons.
dialog 1051 0,0,330,150 caption="Breakpoints" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Sans Serif"
  control SysListView32 "" 1052 7,7,250,118 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LVS_REPORT|LVS_SINGLESEL|LVS_SHOWSELALWAYS
  control Button "&Go to" 1053 265,7,58,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Delete" 1054 265,25,58,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Delete &all" 1055 265,43,58,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Condition..." 1056 265,61,58,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Close" 1 265,93,58,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "&Help" 9 265,111,58,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Save breakpoints on exit" 1057 7,131,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
end

# A break condition: its text (1062), its scope (1065 line, 1066 global).
dialog 1061 0,0,260,84 caption="Breakpoint Condition" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Sans Serif"
  control Static "&Condition:" -1 7,9,40,8 style=WS_VISIBLE
  control Edit "" 1062 50,7,203,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Scope" -1 7,24,110,36 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&Line" 1065 14,34,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Global" 1066 14,46,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&New" 1063 135,26,55,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "&Replace" 1064 198,26,55,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Cancel" 2 135,46,55,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 198,46,55,14 style=WS_VISIBLE|WS_TABSTOP
end

# The debugger's properties: the options (1083-1087), the tabbed source
# window (1090), pictures in the outline (1088); Apply (500).
dialog 1081 0,0,230,130 caption="Debugger Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Sans Serif"
  control Button "Stop at &errors" 1083 7,7,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "End the &program when the debugger closes" 1084 7,21,200,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Variables of &this" 1085 7,35,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Public variables" 1086 7,49,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&System variables" 1087 7,63,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Source files in &tabs" 1090 7,77,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Pictures in the &outline" 1088 7,91,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 7,106,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 62,106,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Apply" 500 117,106,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 172,106,50,14 style=WS_VISIBLE|WS_TABSTOP
end
