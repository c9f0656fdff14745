# The English language resource library (VORN_EN.DLL): dialog templates,
# menus, accelerator tables and text lists; the string catalogue of
# strings_en.cpp is added by the resource compiler. Numbers are fixed by the
# system; texts and layouts are ours. Positions and sizes are dialog units.

# The error panel: the message, where it happened, and the ways on.
dialog 1160 0,0,264,118 caption="Program Alert" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "" 101 8,8,248,32 style=WS_VISIBLE
  control Static "File:" -1 8,44,40,8 style=WS_VISIBLE
  control Static "" 102 50,44,206,8 style=WS_VISIBLE|SS_LEFTNOWORDWRAP
  control Static "Procedure:" -1 8,56,40,8 style=WS_VISIBLE
  control Static "" 103 50,56,150,8 style=WS_VISIBLE|SS_LEFTNOWORDWRAP
  control Static "Line:" -1 204,56,20,8 style=WS_VISIBLE
  control Static "" 104 226,56,30,8 style=WS_VISIBLE
  control Button "Cancel" 2 8,74,56,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Ignore" 5 72,74,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Fix" 105 136,74,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Suspend" 106 200,74,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Debug" 107 8,96,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 108 136,96,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Panel H&elp" 9 200,96,56,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog AboutBox 0,0,200,118 caption="About VORN" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "" 205 10,6,180,56 style=WS_VISIBLE|SS_OWNERDRAW
  control Static "" 203 10,66,180,8 style=WS_VISIBLE|SS_CENTER
  control Static "" 204 10,76,180,8 style=WS_VISIBLE|SS_CENTER
  control Static "" 210 10,86,180,8 style=WS_VISIBLE|SS_CENTER
  control Button "OK" 1 75,98,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
end

# The About box's picture, drawn by scripts/make_about_picture.py.
bitmap 811 icons/about.bmp
# The start-up picture (the splash window) is the About box's.
bitmap 801 icons/about.bmp

# The frame's icon (template 1100), drawn by scripts/make_icons.py.
icon 1100 icons/vorn.ico
# The output window's icon.
icon 1102 icons/vorn.ico
# The SQL designer's window icon, drawn by scripts/make_icons.py.
icon 7 icons/sql_query.ico
# The TreeView's pictures: an item's default picture (also state image 0),
# the checked and the unchecked box, drawn by scripts/make_icons.py.
icon 160 icons/tree_picture.ico
icon 161 icons/tree_checked.ico
icon 162 icons/tree_unchecked.ico
# The mouse pointer 13 of controls (a pointer moving a control), which the
# common-controls module is given when it is first asked for it.
cursor 108 icons/move_pointer.cur

# The main frame's menu (template 1100). With no document in front, Print
# (2030) prints the output window.
menu 1100
  popup "&File"
    item "&New\tCtrl+N" 2015
    item "&Open...\tCtrl+O" 2025
    item "&Close" 2029
    separator
    item "&Print...\tCtrl+P" 2030
    separator
    item "Recent Files" 5001 MF_GRAYED
    separator
    item "E&xit" 57665
  end
  popup "&View"
    item "&Navigator" 2101
    item "&Command Window" 2102
    separator
    item "&Tool Bar" 2107
    item "Tool &Bars..." 2112
  end
  popup "&Window"
    item "&Cascade" 57650
    item "&Tile" 57651
    item "Tile &Side by Side" 57652
    item "&Arrange Icons" 57649
    separator
    item "Close &All" 2255
  end
  popup "&Help"
    item "&Contents" 2301
    separator
    item "&About VORN" 2317
  end
end

# A running form's menu (template 1126): the rowset's commands in Table.
menu 1126
  popup "&File"
    item "&New\tCtrl+N" 2015
    item "&Open...\tCtrl+O" 2025
    item "&Close" 2029
    separator
    item "&Print...\tCtrl+P" 2030
    separator
    item "E&xit" 57665
  end
  popup "&Edit"
    item "&Undo" 57643
    separator
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    item "&Delete" 57632
    item "Select A&ll" 57642
  end
  popup "&View"
    item "&Form Layout" 3105
    item "Co&lumnar Layout" 3106
    item "&Browse Layout" 3107
    separator
    item "&Refresh" 3120
  end
  popup "&Table"
    item "&Add Row" 2151
    item "&Delete Rows..." 2152
    item "&Save Row" 2155
    item "A&bandon Row" 2156
    separator
    item "&Find Records..." 2160
    item "R&eplace Records..." 2161
    item "&Count Records..." 2181
    item "Ca&lculate Records..." 2182
    item "S&ort Records..." 2183
    separator
    item "Sort &Ascending" 2163
    item "Sort Desce&nding" 2164
    item "Cl&ear Order" 2165
    item "Filter &by Form" 2167
    item "Clear F&ilter" 2168
    separator
    item "Fi&rst Row" 3172
    item "&Previous Row" 3170
    item "Ne&xt Row" 3171
    item "Las&t Row" 3173
  end
  popup "&Window"
    item "&Cascade" 57650
    item "&Tile" 57651
    item "&Arrange Icons" 57649
    separator
    item "Close &All" 2255
  end
  popup "&Help"
    item "&Contents" 2301
  end
end

# The menu of a form showing a table (template 1127); the form builder keeps
# its labels' access letters apart from this menu's.
menu 1127 as 1126

# The menu of a form showing an SQL file's rows (template 1128).
menu 1128 as 1126

accelerators 1100
  key N 2015 ctrl
  key O 2025 ctrl
  key F4 2029 ctrl
  key P 2030 ctrl
end

# The command window's menu (template 1102) while its frame is active.
# 2030 prints the window; the edit commands are the ones every MDI child
# sends to its focused edit control. The Window menu (the one before the
# last) lists the open windows below its commands, here as in the frame's.
menu 1102
  popup "&File"
    item "&New\tCtrl+N" 2015
    item "&Open...\tCtrl+O" 2025
    item "&Close" 2029
    separator
    item "&Print...\tCtrl+P" 2030
    separator
    item "Recent Files" 5001 MF_GRAYED
    separator
    item "E&xit" 57665
  end
  popup "&Edit"
    item "&Undo\tCtrl+Z" 57643
    separator
    item "Cu&t\tCtrl+X" 57635
    item "&Copy\tCtrl+C" 57634
    item "&Paste\tCtrl+V" 57637
    separator
    item "Select &All" 57642
  end
  popup "&View"
    item "&Navigator" 2101
    item "&Command Window" 2102
    separator
    item "&Tool Bar" 2107
    item "Tool &Bars..." 2112
  end
  popup "&Window"
    item "&Cascade" 57650
    item "&Tile" 57651
    item "Tile &Side by Side" 57652
    item "&Arrange Icons" 57649
    separator
    item "Close &All" 2255
  end
  popup "&Help"
    item "&Contents" 2301
  end
end

# The TreeView's own popup menus: in the designer (1214) and while its
# form runs (1215); the commands delete, insert and rename an item.
menu 1214
  popup "TreeView"
    item "&Insert Item\tIns" 2491
    item "&Delete Item\tDel" 2490
    item "&Edit Label\tF2" 2492
  end
end
menu 1215
  popup "TreeView"
    item "&Insert Item\tIns" 2491
    item "&Delete Item\tDel" 2490
    item "&Edit Label\tF2" 2492
  end
end

# The OLE control's context menu.
menu 1220
  popup "OLE"
    item "&Copy\tCtrl+C" 57634
    item "Cu&t\tCtrl+X" 57635
    item "&Paste\tCtrl+V" 57637
    item "Paste &Link" 57638
    separator
    item "&Insert Object..." 57856
    item "&Edit Links..." 57857
  end
end

# The formatted text's context menu and the menu of a right-button drop.
menu 1217
  popup "Text"
    item "Cu&t\tCtrl+X" 57635
    item "&Copy\tCtrl+C" 57634
    item "&Paste\tCtrl+V" 57637
    separator
    item "&Find...\tCtrl+F" 2061
    item "Find &Next\tF3" 2062
    item "&Replace...\tCtrl+R" 2063
    separator
    item "Remove F&ormatting" 2795
    separator
    item "&Word Wrap" 4564
    item "&Evaluate Tags" 4565
    item "Format &Bar" 4566
  end
end
menu 1212
  popup "Drop"
    item "&Move Here" 4561
    item "&Copy Here" 4562
    separator
    item "C&ancel" 4563
  end
end

# The output window's context menu (its first pop-up).
menu 1200
  popup "Output"
    item "&Copy\tCtrl+C" 57634
  end
end

# The command window's keys: the ones its menu shows, through the same commands.
accelerators 1102
  key P 2030 ctrl
  key Z 57643 ctrl
  key X 57635 ctrl
  key C 57634 ctrl
  key V 57637 ctrl
end

# The source editor's menu (template 1129) while an editor frame is active.
# The editor writes each command's shortcut behind the tab from the
# accelerators of the key-map style: 1129 for the default style, 1130 for
# the classic one. Both hold only frame commands, which reach the editor
# the same way whether the frame or the key map takes the key.
menu 1129
  popup "&File"
    item "&New\tCtrl+N" 2015
    item "&Open...\tCtrl+O" 2025
    item "&Save\tCtrl+S" 2018
    item "&Close\tCtrl+F4" 2029
    separator
    item "&Print...\tCtrl+P" 2030
    separator
    item "E&xit" 57665
  end
  popup "&Edit"
    item "&Undo" 57643
    item "&Redo" 57644
    separator
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    item "&Delete" 57632
    item "Select A&ll" 57642
    separator
    item "&Upper Case" 2076
    item "Lo&wer Case" 2077
    item "Capitali&ze" 2078
    item "Co&mment" 2085
    item "U&ncomment" 2087
    separator
    item "&Record Keystrokes" 2082
    item "Pla&y Keystrokes" 2083
    separator
    item "Go to &Line..." 2065
  end
  popup "&Search"
    item "&Find..." 2061
    item "Find &Next" 2062
    item "&Replace..." 2063
  end
  popup "&Program"
    item "&Do" 2452
    item "Run &Line" 2091
    item "&Compile" 2454
    item "De&bug" 2455
  end
  popup "&Window"
    item "&Cascade" 57650
    item "&Tile" 57651
    separator
    item "Close &All" 2255
  end
  popup "&Help"
    item "&Contents" 2301
  end
end

accelerators 1129
  key N 2015 ctrl
  key O 2025 ctrl
  key S 2018 ctrl
  key F4 2029 ctrl
  key P 2030 ctrl
end

accelerators 1130
  key O 2025 ctrl
  key W 2018 alt
  key F4 2029 ctrl
  key F4 2255 ctrl shift
  key P 2030 ctrl
end

# The choice texts of the application's errorAction property (0-5).
rcdata 157
  "Nothing"
  "Web error page"
  "Error log"
  "Web error page and error log"
  "Error panel"
  "Error log and error panel"
end

# The choice texts of detailNavigationOverride (0-2).
rcdata 158
  "Use the rowsets' settings"
  "Navigate by master"
  "Do not navigate by master"
end

# The editor's key maps: the default map and the classic map.
keymap 966 keymaps/default.keymap
keymap 967 keymaps/classic.keymap

# ---- The designers' and the desktop's properties dialogs ----
# The control order of a form page: the rows (a drag list), Up and Down,
# the order by rows or columns, names or texts shown.
dialog 1292 0,0,220,160 caption="Control Order" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Controls:" -1 6,6,100,8 style=WS_VISIBLE
  control ListBox "" 202 6,16,140,110 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Up" 200 154,16,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Down" 201 154,34,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "By &rows" 203 154,56,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "By co&lumns" 204 154,74,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Names" 205 6,130,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Texts" 206 70,130,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 40,142,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 96,142,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 152,142,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The desktop properties: seven pages over the common part 1190 (the tab
# strip, OK, Cancel, Help and Apply). Page 1191 gives the dialog its frame.
dialog 1190 0,0,320,222 style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 230 4,4,312,194 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 102,204,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 156,204,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 210,204,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Apply" 500 264,204,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1191 0,0,320,222 caption="Desktop Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Separator:" -1 12,26,60,8 style=WS_VISIBLE
  control Edit "" 240 76,24,16,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Point:" -1 12,42,60,8 style=WS_VISIBLE
  control Edit "" 241 76,40,16,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Cu&rrency:" -1 12,58,60,8 style=WS_VISIBLE
  control Edit "" 244 76,56,50,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Left" 242 132,58,40,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Ri&ght" 243 176,58,40,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "&Date:" -1 12,78,60,8 style=WS_VISIBLE
  control ComboBox "" 245 76,76,80,120 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Mark:" -1 164,78,24,8 style=WS_VISIBLE
  control Edit "" 247 190,76,16,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "C&entury" 246 214,78,60,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Language driver &check" 253 12,96,120,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "La&nguage:" -1 12,114,60,8 style=WS_VISIBLE
  control ComboBox "" 429 76,112,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "Samples:" -1 12,136,60,8 style=WS_VISIBLE
  control Static "" 348 76,136,100,8 style=WS_VISIBLE
  control Static "" 349 76,148,100,8 style=WS_VISIBLE
  control Static "" 350 76,160,100,8 style=WS_VISIBLE
end
dialog 1192 0,0,320,222 style=WS_CHILD font=8,"MS Shell Dlg"
  control Button "&Tazra" 260 12,26,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Cantrix" 261 76,26,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "E&xclusive" 255 12,42,80,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "&Lock" 254 12,54,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Auto&null fields" 270 12,66,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Autosave" 250 12,78,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Deleted" 252 12,90,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "E&xact" 249 12,102,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "N&ear" 251 12,114,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Encr&yption" 256 12,126,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "&Refresh:" -1 150,42,60,8 style=WS_VISIBLE
  control Edit "" 311 214,40,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Re&process:" -1 150,58,60,8 style=WS_VISIBLE
  control Edit "" 313 214,56,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Index block:" -1 150,74,60,8 style=WS_VISIBLE
  control Edit "" 316 214,72,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Memo block:" -1 150,90,60,8 style=WS_VISIBLE
  control Edit "" 318 214,88,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "Component &types..." 258 150,120,90,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1193 0,0,320,222 style=WS_CHILD font=8,"MS Shell Dlg"
  control Button "&Confirm" 275 12,26,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "C&UA Enter" 276 12,38,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Escape" 277 12,50,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "&Type-ahead:" -1 12,68,60,8 style=WS_VISIBLE
  control Edit "" 323 76,66,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "&Bell" 289 12,86,60,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "&Frequency:" -1 12,102,60,8 style=WS_VISIBLE
  control Edit "" 324 76,100,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Duration:" -1 12,118,60,8 style=WS_VISIBLE
  control Edit "" 325 76,116,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "Te&st" 299 124,108,30,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "E&poch:" -1 12,138,60,8 style=WS_VISIBLE
  control Edit "" 239 76,136,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
end
dialog 1194 0,0,320,222 style=WS_CHILD font=8,"MS Shell Dlg"
  control Static "Search &path:" -1 12,26,60,8 style=WS_VISIBLE
  control Edit "" 298 76,24,190,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Add..." 334 270,24,40,12 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Look in:" -1 12,42,60,8 style=WS_VISIBLE
  control ComboBox "" 2025 76,40,190,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2026 270,40,20,12 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Editor:" -1 12,58,60,8 style=WS_VISIBLE
  control Edit "" 272 76,56,190,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Browse..." 273 270,56,40,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "Show &backup files" 442 12,74,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Sessions" 337 120,74,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Alternate &output" 370 12,92,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "&File:" 371 12,108,60,8 style=WS_VISIBLE
  control Edit "" 372 76,106,190,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Br&owse..." 373 270,106,40,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "O&verwrite" 374 76,122,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Appe&nd" 375 140,122,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end
dialog 1195 0,0,320,222 style=WS_CHILD font=8,"MS Shell Dlg"
  control Button "&Splash screen" 422 12,26,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Data module start" 436 12,38,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Form wizard" 430 12,50,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Report wizard" 431 12,62,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Label wizard" 432 12,74,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Table wizard" 433 12,86,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Data &module wizard" 434 12,98,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "Recent &files:" -1 150,26,60,8 style=WS_VISIBLE
  control Edit "" 435 214,24,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Recent &projects:" -1 150,42,60,8 style=WS_VISIBLE
  control Edit "" 456 214,40,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "Remember &login" 443 150,62,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "System &tables" 441 150,74,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "SQL tr&ace" 444 150,86,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Viewer si&ze to fit" 470 150,98,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Play &forever" 471 150,110,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Store as &OLE2" 472 150,122,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
end
dialog 1196 0,0,320,222 style=WS_CHILD font=8,"MS Shell Dlg"
  control ListBox "" 283 12,26,120,150 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "&Alias:" -1 140,26,60,8 style=WS_VISIBLE
  control Edit "" 281 140,36,120,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Folder:" -1 140,54,60,8 style=WS_VISIBLE
  control Edit "" 274 140,64,150,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 338 294,64,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "A&dd" 368 140,84,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "D&elete" 369 196,84,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1197 0,0,320,222 style=WS_CHILD font=8,"MS Shell Dlg"
  control Static "&Decimals:" -1 12,26,60,8 style=WS_VISIBLE
  control Edit "" 345 76,24,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Precision:" -1 12,42,60,8 style=WS_VISIBLE
  control Edit "" 344 76,40,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Margin:" -1 12,58,60,8 style=WS_VISIBLE
  control Edit "" 343 76,56,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "&Space" 278 12,76,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Coverage" 346 12,88,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "De&velopment" 347 12,100,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "D&esign" 362 12,112,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "S&afety" 363 12,124,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Talk" 360 12,136,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Headings" 361 12,148,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Full path" 269 12,160,70,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "Error acti&on:" -1 120,26,60,8 style=WS_VISIBLE
  control ComboBox "" 381 184,24,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "Error &log:" -1 120,42,60,8 style=WS_VISIBLE
  control Edit "" 383 184,40,100,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 384 288,40,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Static "Log si&ze (KB):" -1 120,58,60,8 style=WS_VISIBLE
  control Edit "" 386 184,56,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&HTML page:" -1 120,74,60,8 style=WS_VISIBLE
  control Edit "" 388 184,72,100,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 389 288,72,16,12 style=WS_VISIBLE|WS_TABSTOP
end
# The language list of the desktop properties: entry 0 is the language the
# installation chooses; the first two letters of the others are codes.
rcdata 155
  "(Default)"
  "EN English"
  "DE German"
  "FR French"
  "ES Spanish"
  "IT Italian"
end
# The form designer's properties: the grid, snap and ruler options and the
# grid step as a preset or as factors of the character cell.
dialog 1310 0,0,220,150 caption="Form Designer Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 211 4,4,212,120 style=WS_VISIBLE
  control Button "&Snap to grid" 201 12,24,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show &grid" 203 12,36,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show &rulers" 206 12,48,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Half a character" 207 110,24,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Three quarters" 208 110,36,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&One character" 209 110,48,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Custom" 210 110,60,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "&Width:" -1 110,76,40,8 style=WS_VISIBLE
  control Edit "" 204 152,74,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER
  control Static "H&eight:" -1 110,92,40,8 style=WS_VISIBLE
  control Edit "" 205 152,90,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "OK" 1 4,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 58,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Apply" 500 112,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 166,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The report designer's and the label designer's view options.
dialog 1311 0,0,220,150 caption="Report Designer Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 204 4,4,212,120 style=WS_VISIBLE
  control Button "Show &grid" 200 12,24,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Snap to grid" 205 12,36,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show &rulers" 203 12,48,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show stream &frames" 206 12,60,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&All controls" 208 12,72,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show s&hading" 209 12,84,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&One row" 201 120,24,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "All &rows" 202 120,36,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 4,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 58,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Apply" 500 112,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 166,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1312 0,0,220,150 caption="Label Designer Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 204 4,4,212,120 style=WS_VISIBLE
  control Button "Show &rulers" 203 12,24,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show stream &frames" 206 12,36,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&All controls" 208 12,48,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&One row" 201 120,24,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "All &rows" 202 120,36,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 4,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 58,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Apply" 500 112,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 166,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The source editor properties: the command window's page 1081 (only when
# opened for the command window), the editing options 1082, the display
# 1083 and the colours 1084 over the common part 1080. The first page shown
# gives the dialog its frame.
dialog 1080 0,0,290,206 style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|WS_CLIPCHILDREN font=8,"MS Shell Dlg"
  control SysTabControl32 "" 190 4,4,282,178 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 128,188,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 182,188,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 236,188,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1081 0,0,290,206 caption="Command Window Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|WS_CLIPCHILDREN font=8,"MS Shell Dlg"
  control Button "Results pane" -1 12,24,150,66 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&Below the commands" 201 20,36,130,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Above the commands" 202 20,48,130,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Right of the commands" 203 20,60,130,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Left of the commands" 204 20,72,130,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Results &font..." 206 12,100,80,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP
  control Static "" 208 100,103,176,8 style=WS_VISIBLE|SS_LEFTNOWORDWRAP|SS_NOPREFIX
  control Button "R&eset font" 211 12,118,80,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1082 0,0,290,206 caption="Source Editor Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|WS_CLIPCHILDREN font=8,"MS Shell Dlg"
  control Button "&Auto indent" 45 12,22,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "&Backspace unindents" 46 12,33,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Syntax &colouring" 47 12,44,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Use &tab character" 48 12,55,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Cursor through ta&bs" 49 12,66,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Smart tabs" 50 12,77,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Group undo" 51 12,88,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Undo after sa&ve" 52 116,22,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Persistent blocks" 53 116,33,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Overwrite blocks" 54 116,44,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Cursor beyond &end" 55 116,55,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Optimal fi&ll" 56 116,66,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Classic c&ursors" 64 116,77,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Right &margin:" 65 116,88,64,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Edit "" 66 182,87,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Keyboard:" -1 12,106,50,8 style=WS_VISIBLE
  control ComboBox "" 44 64,104,80,60 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "&Defaults" 42 148,104,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "Line lengt&h:" -1 12,124,50,8 style=WS_VISIBLE
  control Edit "" 60 64,122,36,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Ta&b size:" -1 110,124,40,8 style=WS_VISIBLE
  control Edit "" 61 150,122,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Indent:" -1 12,140,50,8 style=WS_VISIBLE
  control Edit "" 62 64,138,36,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "U&ndo limit:" -1 110,140,40,8 style=WS_VISIBLE
  control Edit "" 63 150,138,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Mouse dela&y:" -1 12,158,50,8 style=WS_VISIBLE
  control msctls_trackbar32 "" 41 64,156,126,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "Typing:" 84 220,22,60,8 style=WS_VISIBLE
  control Button "&Insert" 57 220,34,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Over&type" 58 220,46,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end
dialog 1083 0,0,290,206 style=WS_CHILD font=8,"MS Shell Dlg"
  control Static "&Font:" -1 12,24,40,8 style=WS_VISIBLE
  control ComboBox "" 67 54,22,130,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Size:" -1 192,24,24,8 style=WS_VISIBLE
  control ComboBox "" 68 218,22,40,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
  control Static "AaBbYyZz 0123" 79 54,42,204,40 style=WS_VISIBLE|SS_CENTER|SS_NOPREFIX
  control Button "Fi&xed font" 80 54,88,70,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Tabbed &windows" 81 12,112,120,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Tree view &graphics" 82 12,124,120,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
end
dialog 1084 0,0,290,206 style=WS_CHILD font=8,"MS Shell Dlg"
  control Static "S&cheme:" -1 12,24,40,8 style=WS_VISIBLE
  control ComboBox "" 69 54,22,90,80 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "B&uilt-in colours" 83 150,22,70,14 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 70 12,40,90,70 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control VornColorGrid "" 78 108,40,64,64 style=WS_VISIBLE|WS_TABSTOP
  control Button "Default &foreground" 71 180,40,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Default &background" 72 180,52,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "B&old" 74 180,68,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Italic" 75 180,80,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "U&nderline" 76 180,92,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "" 73 12,114,268,64 style=WS_VISIBLE
end
# The sample the colour page's editor shows.
binary 976 editor_sample.txt
# The tool bars dialog: four pages over the common part 2104.
dialog 2104 0,0,240,190 style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 190 4,4,232,160 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 78,170,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 132,170,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 186,170,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 2100 0,0,240,190 caption="Customize Tool Windows" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control ListBox "" 200 12,24,140,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS
  control Button "&Large buttons" 201 12,128,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show &tips" 202 12,140,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Flat buttons" 203 12,152,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
end
dialog 2101 0,0,240,190 style=WS_CHILD font=8,"MS Shell Dlg"
  control Button "&Images and text" 210 12,24,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "I&mages" 211 12,36,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Text" 212 12,48,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Flat images" 213 12,60,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Show ta&bs" 221 120,24,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "&Revert to pointer" 220 120,36,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Always on top" 222 120,48,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Dockable" 223 132,60,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
end
dialog 2102 0,0,240,190 style=WS_CHILD font=8,"MS Shell Dlg"
  control Button "&Images and text" 230 12,24,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "I&mages" 231 12,36,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Flat images" 232 12,48,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Show ta&bs" 241 120,24,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "&Revert to pointer" 240 120,36,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Always on top" 242 120,48,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Dockable" 243 132,60,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Text labels" 250 12,80,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Te&xt fields" 251 12,92,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&No labels" 252 12,104,100,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end
dialog 2103 0,0,240,190 style=WS_CHILD font=8,"MS Shell Dlg"
  control Button "&Categories" 260 12,24,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Always on top" 261 12,36,100,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Dockable" 262 24,48,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
end
# The class chooser: the classes of one source file.
dialog 1280 0,0,180,130 caption="Choose a Class" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control ListBox "" 200 6,6,168,96 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 14,110,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 68,110,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 122,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# Saving as a custom class: into a class file or as a custom design file.
dialog 1281 0,0,240,120 caption="Save as Custom Class" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Button "Save into a &class file" 205 6,6,110,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Save as a custom &form" 204 120,6,114,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "&File name:" 206 6,24,60,8 style=WS_VISIBLE
  control Edit "" 200 70,22,140,12 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 203 214,22,20,12 style=WS_VISIBLE|WS_TABSTOP
  control Static "Class &name:" 207 6,42,60,8 style=WS_VISIBLE
  control Edit "" 201 70,40,140,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Load the file after saving" 202 70,58,140,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 74,100,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 128,100,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 182,100,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The base class of a design: a custom class of a file.
dialog 1282 0,0,240,100 caption="Set Custom Form Class" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&File name:" -1 6,8,60,8 style=WS_VISIBLE
  control Edit "" 200 70,6,140,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 203 214,6,20,12 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Class name:" -1 6,26,60,8 style=WS_VISIBLE
  control ComboBox "" 201 70,24,140,80 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "C&lear Custom Form Class" 202 70,44,140,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 74,80,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 128,80,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 182,80,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The custom class files (and libraries) whose classes feed the palettes.
dialog 1290 0,0,240,160 caption="Set Up Custom Components" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 203 4,4,232,130 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 200 10,22,160,106 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY
  control ListBox "" 204 10,22,160,106 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY
  control Button "&Add..." 201 176,22,54,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Remove" 202 176,40,54,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 74,140,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 128,140,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 182,140,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The menuFile and view builders: choose a file, or open the current one
# in its designer.
dialog 1213 0,0,200,76 caption="Menu File" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Button "&Choose a menu file" 200 10,10,180,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Open the menu file in the designer" 201 10,24,180,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 36,56,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 92,56,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1214 0,0,200,76 caption="View" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Button "&Choose a table or query" 200 10,10,180,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Open the view in the query designer" 201 10,24,180,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 36,56,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 92,56,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The navigator's options and the facts of one of its files.
dialog 1180 0,0,200,90 caption="Navigator Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 11 4,4,192,60 style=WS_VISIBLE
  control Button "List the &search path" 10 12,24,170,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Show file &extensions" 12 12,38,170,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 36,70,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 92,70,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 146,70,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1181 0,0,220,130 caption="File Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 12 8,8,16,16 style=WS_VISIBLE
  control Static "" 10 30,10,180,8 style=WS_VISIBLE|SS_NOPREFIX
  control Static "Folder:" -1 8,30,50,8 style=WS_VISIBLE
  control Static "" 11 60,30,150,8 style=WS_VISIBLE|SS_NOPREFIX
  control Static "Type:" -1 8,42,50,8 style=WS_VISIBLE
  control Static "" 13 60,42,150,8 style=WS_VISIBLE|SS_NOPREFIX
  control Static "Modified:" -1 8,54,50,8 style=WS_VISIBLE
  control Static "%s %s" 16 60,54,150,8 style=WS_VISIBLE|SS_NOPREFIX
  control Static "Size:" -1 8,66,50,8 style=WS_VISIBLE
  control Static "%s bytes" 17 60,66,150,8 style=WS_VISIBLE|SS_NOPREFIX
  control Static "" 18 60,80,70,8 style=WS_VISIBLE
  control Static "" 19 134,80,70,8 style=WS_VISIBLE
  control Button "OK" 1 56,108,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Help" 9 112,108,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The database administration of the session's default database.
dialog 1400 0,0,220,100 caption="Database Administration" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Current database: " 205 8,8,204,8 style=WS_VISIBLE|SS_NOPREFIX
  control Static "&Table type:" 207 8,24,50,8 style=WS_VISIBLE
  control ComboBox "" 206 60,22,100,60 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "&Referential integrity..." 200 8,44,100,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Security..." 201 112,44,100,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Add a database..." 202 8,62,100,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Close" 2 112,80,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Help" 9 166,80,46,14 style=WS_VISIBLE|WS_TABSTOP
end
# ---- end of the properties dialogs ----

# The file dialog's look-in list of the file system and the session's
# databases, below the file list (a child of the dialog).
dialog 1042 0,0,280,20 style=WS_CHILD|DS_CONTROL|DS_SETFONT font=8,"MS Shell Dlg"
  control Static "&Database:" 214 7,5,50,8 style=WS_VISIBLE
  control ComboBox "" 2025 60,3,150,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "&Tables..." 210 216,2,56,14 style=WS_VISIBLE|WS_TABSTOP
end

# The open-table dialog: a table inside one of the engine's databases. 1044
# adds the choice of what to do with it (211, 212).
dialog 1047 0,0,250,150 caption="Open Table" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Table name:" -1 7,6,110,8 style=WS_VISIBLE
  control Edit "" 102 7,16,110,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control ListBox "" 100 7,32,110,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "&Databases:" -1 125,6,70,8 style=WS_VISIBLE
  control ListBox "" 101 125,16,70,106 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 103 7,128,188,8 style=WS_VISIBLE|SS_NOPREFIX
  control Button "OK" 1 200,6,44,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 200,24,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Files..." 104 200,42,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 200,60,44,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1044 0,0,250,164 caption="Open Table" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Table name:" -1 7,6,110,8 style=WS_VISIBLE
  control Edit "" 102 7,16,110,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control ListBox "" 100 7,32,110,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "&Databases:" -1 125,6,70,8 style=WS_VISIBLE
  control ListBox "" 101 125,16,70,106 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 103 7,128,188,8 style=WS_VISIBLE|SS_NOPREFIX
  control Button "" 212 7,144,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 211 105,144,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 200,6,44,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 200,24,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Files..." 104 200,42,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 200,60,44,14 style=WS_VISIBLE|WS_TABSTOP
end
# The choice of a database (label 201 formats the prompt and a blank).
dialog 1045 0,0,200,130 caption="Select Database" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "%s%s&Databases:" 201 7,6,130,8 style=WS_VISIBLE
  control ListBox "" 101 7,16,130,106 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 148,6,44,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 148,24,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 148,42,44,14 style=WS_VISIBLE|WS_TABSTOP
end

# The file dialog's table-list image (14 x 12, purple transparent), drawn
# by scripts/make_table_images.py.
bitmap 611 bitmaps/611.bmp

# The look-in boxes' and the folder dialog's images (16 x 15, purple
# transparent): closed and open folder, database and open database, drawn
# by scripts/make_lookin_images.py.
bitmap 136 bitmaps/136.bmp
bitmap 138 bitmaps/138.bmp
bitmap 170 bitmaps/170.bmp
bitmap 172 bitmaps/172.bmp

# The navigator's pictures, drawn by scripts/make_navigator_images.py:
# its small (501, 16 x 16 side by side) and large (500, 40 x 33 one below
# the other) image strips, purple transparent, and its browse buttons'
# focused face (139; 136 and 138 are the normal and pressed ones).
bitmap 139 bitmaps/139.bmp
bitmap 500 bitmaps/500.bmp
bitmap 501 bitmaps/501.bmp
# The pointer over a window that takes a file dragged out of the navigator.
cursor 20 icons/drop_file.cur

# The navigator's item menus: the first pop-up of each is shown at the
# item. An untitled item's menu is its type's menu less 50 and creates a
# file; a file's runs, designs, deletes and describes it (the navigator
# adds Open as Text, Compile and Debug where the file's kind has them).
menu 1300
  popup "Untitled form"
    item "&New form" 4400
  end
end
menu 1301
  popup "Untitled form class"
    item "&New form class" 4401
  end
end
menu 1302
  popup "Untitled menu"
    item "&New menu" 4417
  end
end
menu 1303
  popup "Untitled popup menu"
    item "&New popup menu" 4418
  end
end
menu 1310
  popup "Untitled report"
    item "&New report" 4405
  end
end
menu 1311
  popup "Untitled report class"
    item "&New report class" 4406
  end
end
menu 1312
  popup "Untitled label file"
    item "&New label file" 4407
  end
end
menu 1320
  popup "Untitled program"
    item "&New program" 4408
  end
end
menu 1324
  popup "Untitled data module"
    item "&New data module" 4409
  end
end
menu 1325
  popup "Untitled data module class"
    item "&New data module class" 4410
  end
end
menu 1326
  popup "Untitled table"
    item "&New table" 4411
  end
end
menu 1327
  popup "Untitled query"
    item "&New query" 4413
  end
end
menu 1330
  popup "Untitled image"
    item "&New image" 4414
  end
end
menu 1332
  popup "Untitled project"
    item "&New project" 4419
  end
end
menu 1350
  popup "A form"
    item "&Run" 4430
    item "&Design" 4431
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1351
  popup "A form class"
    item "&Design" 4432
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1352
  popup "A menu"
    item "&Design" 4520
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1353
  popup "A popup menu"
    item "&Design" 4521
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1360
  popup "A report"
    item "&Run" 4440
    item "&Design" 4441
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1361
  popup "A report class"
    item "&Design" 4442
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1362
  popup "A label file"
    item "&Run" 4445
    item "&Design" 4446
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1370
  popup "A program"
    item "&Run" 4450
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1374
  popup "A data module"
    item "&Design" 4460
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1375
  popup "A data module class"
    item "&Design" 4461
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1376
  popup "A table"
    item "&Run" 4470
    item "&Design" 4471
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1377
  popup "A query"
    item "&Run" 4480
    item "&Design" 4481
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1380
  popup "An image"
    item "&View" 4490
    item "&Design" 4491
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1382
  popup "A project"
    item "&Open" 4510
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1400
  popup "Any other file"
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1401
  popup "A text file"
    item "&Open" 4525
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1402
  popup "A program file"
    item "&Run" 4522
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1403
  popup "A file with a program"
    item "&Open" 4523
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1404
  popup "A class source or control"
    item "&Run" 4524
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end
menu 1406
  popup "A sound"
    item "&Play" 4500
    separator
    item "De&lete\tDel" 4421
    item "P&roperties\tAlt+Enter" 4420
  end
end

# The file dialog's choice between a file kind's two actions, below the
# file list (a child of the dialog).
dialog 1043 0,0,280,22 style=WS_CHILD|DS_CONTROL|DS_SETFONT font=8,"MS Shell Dlg"
  control Static "Action:" 213 7,5,50,8 style=WS_VISIBLE
  control Button "&Design" 211 60,4,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Run" 212 155,4,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end

# The print dialog of every print command: the printer (1139), print to
# file (1040), the range (All 1056, Selection 1057, and check box 1058 for
# the pages from 1152 to 1153), copies (1154) and collate (1041); Setup
# (1024) opens the setup dialog (1051) over the same choice, Help (1038)
# asks for its help.
dialog 1050 0,0,268,128 caption="Print" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Sans Serif"
  control Static "&Name:" -1 8,10,36,8 style=WS_VISIBLE
  control ComboBox "" 1139 48,8,150,60 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "Where: FILE:" -1 48,24,150,8 style=WS_VISIBLE
  control Button "Print to fi&le" 1040 200,24,60,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Print range" -1 8,40,126,60 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&All" 1056 14,52,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Selection" 1057 14,66,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Pa&ges" 1058 14,82,36,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Static "&from:" -1 52,83,18,8 style=WS_VISIBLE
  control Edit "" 1152 72,81,24,12 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&to:" -1 98,83,12,8 style=WS_VISIBLE
  control Edit "" 1153 110,81,20,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Copies" -1 140,40,120,60 style=WS_VISIBLE|BS_GROUPBOX
  control Static "Number of &copies:" -1 146,54,64,8 style=WS_VISIBLE
  control Edit "" 1154 214,52,32,12 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|ES_AUTOHSCROLL|ES_NUMBER
  control Button "C&ollate" 1041 146,72,60,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Setup..." 1024 8,108,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP
  control Button "OK" 1 100,108,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 156,108,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 1038 212,108,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The printer setup the print dialog's Setup button and CHOOSEPRINTER()
# open: the printer (1139), the paper (1137) and the orientation (1056
# portrait, 1057 landscape); Help (1038) asks for its help.
dialog 1051 0,0,268,110 caption="Print Setup" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Sans Serif"
  control Static "&Name:" -1 8,10,36,8 style=WS_VISIBLE
  control ComboBox "" 1139 48,8,150,60 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "Si&ze:" -1 8,44,36,8 style=WS_VISIBLE
  control ComboBox "" 1137 48,42,100,60 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
  control Button "Orientation" -1 156,34,104,48 style=WS_VISIBLE|BS_GROUPBOX
  control Button "P&ortrait" 1056 162,46,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "L&andscape" 1057 162,60,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 100,90,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 156,90,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 1038 212,90,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The report's print job: the title (control 10) and Cancel, shown while
# the pages print.
dialog 1052 0,0,180,52 caption="Printing" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "" 10 8,8,164,10 style=WS_VISIBLE
  control Button "Cancel" 2 65,30,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
end

# The program's own folder dialog: the path of the selected folder (10), the
# folder tree (11, drawn by the dialog), the folder's file names (12, for
# orientation only) and the drives (13, drawn by the dialog).
dialog 1048 0,0,250,160 caption="Choose Folder" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Folder:" -1 7,6,30,8 style=WS_VISIBLE
  control Static "" 10 38,6,205,8 style=WS_VISIBLE|SS_LEFTNOWORDWRAP|SS_NOPREFIX
  control Static "F&olders:" -1 7,20,120,8 style=WS_VISIBLE
  control ListBox "" 11 7,30,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS
  control Static "F&iles:" -1 134,20,109,8 style=WS_VISIBLE
  control ListBox "" 12 134,30,109,60 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL
  control Static "D&rives:" -1 134,96,109,8 style=WS_VISIBLE
  control ComboBox "" 13 134,106,109,80 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "OK" 1 82,139,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 138,139,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 194,139,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The number prompt: its caption and prompt come from the caller; the prompt
# (10) and the number (12) are placed side by side in the middle when it opens.
# Find and replace in a text window.
dialog 1090 0,0,236,60 caption="Find" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Find &what:" -1 6,8,50,8 style=WS_VISIBLE
  control Edit "" 533 60,6,110,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Match &case" 539 6,26,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Whole words" 543 6,40,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Direction" -1 92,22,80,30 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&Up" 544 98,35,30,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Down" 545 132,35,36,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Find Next" 535 178,6,52,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Close" 538 178,24,52,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1091 0,0,236,78 caption="Replace" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Find &what:" -1 6,8,50,8 style=WS_VISIBLE
  control Edit "" 533 60,6,110,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "Re&place with:" -1 6,26,52,8 style=WS_VISIBLE
  control Edit "" 531 60,24,110,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Match &case" 539 6,44,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Whole words" 543 6,58,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Direction" -1 92,40,80,30 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&Up" 544 98,53,30,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Down" 545 132,53,36,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Find Next" 535 178,6,52,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Replace" 536 178,24,52,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Replace &All" 537 178,42,52,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Close" 538 178,60,52,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1150 0,0,180,58 caption="" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 10 8,12,80,8 style=WS_VISIBLE|SS_LEFTNOWORDWRAP
  control Edit "" 12 92,10,50,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 8,36,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 65,36,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 122,36,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The pause of a listing that filled the output window: OK goes on, Cancel
# ends the listing.
dialog 1070 0,0,180,52 caption="More" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "The window is full. Continue the listing?" -1 8,8,164,10 style=WS_VISIBLE
  control Button "OK" 1 38,30,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 94,30,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The engine's input request with two, three and four ways to go on: the
# message (226), one radio per option (220 to 223), whether to keep the
# choice (225). The caption comes from the request's kind.
dialog 1060 0,0,240,96 caption="" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 226 8,6,224,24 style=WS_VISIBLE
  control Button "" 220 16,34,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 221 16,46,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Remember this choice" 225 16,60,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "OK" 1 182,34,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 182,52,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1061 0,0,240,108 caption="" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 226 8,6,224,24 style=WS_VISIBLE
  control Button "" 220 16,34,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 221 16,46,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 222 16,58,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Remember this choice" 225 16,72,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "OK" 1 182,34,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 182,52,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1062 0,0,240,120 caption="" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 226 8,6,224,24 style=WS_VISIBLE
  control Button "" 220 16,34,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 221 16,46,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 222 16,58,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 223 16,70,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Remember this choice" 225 16,84,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "OK" 1 182,34,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 182,52,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The table-open language check: the first step (its box 220 asks for the
# second), then the second step's confirmation.
dialog 1063 0,0,240,84 caption="Language Driver" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "The table was made with the language driver TZ437UK0. It is converted to the current language driver." -1 8,6,224,24 style=WS_VISIBLE
  control Button "&Convert such tables from now on without asking" 220 8,36,224,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 66,62,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 124,62,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1064 0,0,240,64 caption="Language Driver" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Tables of the language driver TZ437UK0 will be converted from now on without asking." -1 8,6,224,24 style=WS_VISIBLE
  control Button "OK" 1 66,42,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 124,42,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The log-in of a database: its name (203), the user name (201) and the
# password (202, masked).
dialog 1046 0,0,220,84 caption="Log In" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Database:" -1 8,8,50,8 style=WS_VISIBLE
  control Static "" 203 60,8,150,8 style=WS_VISIBLE|SS_NOPREFIX
  control Static "&User name:" -1 8,24,50,8 style=WS_VISIBLE
  control Edit "" 201 60,22,150,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Password:" -1 8,40,50,8 style=WS_VISIBLE
  control Edit "" 202 60,38,150,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|0x20
  control Button "OK" 1 52,62,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 108,62,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 164,62,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A transaction is still open: commit (201) or roll back (202), or keep it
# open (Cancel, hidden when that is not allowed).
dialog 1132 0,0,220,64 caption="Transaction" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "A transaction is still open. Commit its changes or roll them back?" -1 8,8,204,20 style=WS_VISIBLE
  control Button "&Commit" 201 8,42,48,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Roll Back" 202 60,42,48,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Cancel" 2 112,42,48,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 164,42,48,14 style=WS_VISIBLE|WS_TABSTOP
end

# A program's message box with a help file: the icon (65535), the text
# (204), OK and Help (205); sized to the text when it opens.
dialog 1071 0,0,180,60 caption="VORN" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 65535 8,8,20,20 style=WS_VISIBLE|SS_ICON
  control Static "" 204 36,8,136,16 style=WS_VISIBLE|SS_NOPREFIX
  control Button "OK" 1 36,38,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Help" 205 92,38,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# What an empty binary field is to hold: an image (202) or a sound (203).
dialog 1118 0,0,180,64 caption="Binary Field" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Button "&Image" 202 8,8,164,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Sound" 203 8,22,164,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 8,42,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 65,42,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 122,42,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The record utilities of a running form: count (1114), calculate (1115)
# and delete (1110) over a condition (111); the calculation's results (1116).
dialog 1114 0,0,220,64 caption="Count Records" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&For records where:" -1 8,8,204,8 style=WS_VISIBLE
  control Edit "" 111 8,18,204,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 52,42,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 108,42,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 164,42,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1115 0,0,240,150 caption="Calculate Records" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Fields:" -1 8,6,120,8 style=WS_VISIBLE
  control ListBox "" 511 8,16,130,76 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x801
  control Button "&Average" 522 150,16,80,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Sum" 524 150,30,80,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "M&inimum" 525 150,44,80,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Ma&ximum" 526 150,58,80,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "For &records where:" -1 8,98,224,8 style=WS_VISIBLE
  control Edit "" 111 8,108,224,12 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 72,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 128,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 184,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1110 0,0,220,100 caption="Delete Records" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Button "&Current record" 200 8,8,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Records &where:" 201 8,22,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Edit "" 111 20,34,192,12 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&All records" 202 8,52,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "OK" 1 52,78,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 108,78,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 164,78,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1116 0,0,200,110 caption="Calculation Results" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control ListBox "" 100 8,8,184,72 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|0x50
  control Button "OK" 1 86,88,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Help" 9 142,88,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A calculated field: its name (100) and its expression (101).
dialog 1120 0,0,240,84 caption="Calculated Field" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Name:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 100 60,6,172,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Expression:" -1 8,26,50,8 style=WS_VISIBLE
  control Edit "" 101 60,24,172,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 70,62,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 126,62,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 182,62,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The record find (1111) and replace (1112) dialogs of a running form: the
# text (533) looked for in a field (511), matching the beginning or the whole
# value (549, 550) and case (539); the replacement (531) and its field (534);
# Find (535), Replace (536) and Replace All (537).
dialog 1111 0,0,252,120 caption="Find Records" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Find &what:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 533 60,6,120,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "In &field:" -1 8,24,50,8 style=WS_VISIBLE
  control ListBox "" 511 60,24,120,52 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x1
  control Button "&Beginning of the value" 549 8,82,120,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "W&hole value" 550 8,94,120,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Match &case" 539 8,106,120,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "Find &Next" 535 190,6,54,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 190,24,54,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 190,42,54,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1112 0,0,252,192 caption="Replace Records" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Find &what:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 533 60,6,120,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "In &field:" -1 8,24,50,8 style=WS_VISIBLE
  control ListBox "" 511 60,24,120,44 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x1
  control Static "Replace w&ith:" -1 8,76,50,8 style=WS_VISIBLE
  control Edit "" 531 60,74,120,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "In fi&eld:" -1 8,92,50,8 style=WS_VISIBLE
  control ListBox "" 534 60,92,120,44 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x1
  control Button "&Beginning of the value" 549 8,144,120,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "W&hole value" 550 8,156,120,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Match &case" 539 8,170,120,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Button "Find &Next" 535 190,6,54,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Replace" 536 190,24,54,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Replace &All" 537 190,42,54,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Cancel" 2 190,60,54,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 190,78,54,14 style=WS_VISIBLE|WS_TABSTOP
end

# The sort of a rowset into a new table: the fields (2030) and the sort
# fields (2031) with their order (2261, 2262) and comparison (208), the
# target table (204, chosen by 205) and a condition (111).
dialog 1113 0,0,300,176 caption="Sort Records" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Fields:" -1 8,6,100,8 style=WS_VISIBLE
  control ListBox "" 2030 8,16,100,72 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x1
  control Button "&Add >" 2032 114,16,66,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Add A&ll >>" 2033 114,32,66,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "< &Remove" 2034 114,48,66,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<< Re&move All" 2035 114,64,66,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Sort on:" -1 186,6,100,8 style=WS_VISIBLE
  control ListBox "" 2031 186,16,106,72 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x1
  control Static "Order:" 209 8,94,40,8 style=WS_VISIBLE
  control Button "As&cending" 2261 50,94,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Descending" 2262 114,94,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "Match c&ase" 208 186,94,100,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Static "&Target table:" -1 8,112,60,8 style=WS_VISIBLE
  control Edit "" 204 70,110,160,12 style=WS_VISIBLE|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Table..." 205 236,109,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "For r&ecords where:" -1 8,130,80,8 style=WS_VISIBLE
  control Edit "" 111 90,128,202,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 130,154,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 186,154,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 242,154,50,14 style=WS_VISIBLE|WS_TABSTOP
end
# The palette's ActiveX controls: the registered controls (2030) and
# those the palette offers (2031), moved by the buttons 2032 to 2035.
dialog 1231 0,0,300,150 caption="ActiveX Components" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Registered controls:" -1 8,6,106,8 style=WS_VISIBLE
  control ListBox "" 2030 8,16,106,104 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x1
  control Button "&Add >" 2032 120,20,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Add A&ll >>" 2033 120,36,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "< &Remove" 2034 120,60,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<< Re&move All" 2035 120,76,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&On the palette:" -1 186,6,106,8 style=WS_VISIBLE
  control ListBox "" 2031 186,16,106,104 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x1
  control Button "OK" 1 130,128,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 186,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 242,128,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The ActiveX control chooser: the registered controls, a live preview of
# the one selected (201), its class id (204) and server path (205).
dialog 1230 0,0,268,150 caption="ActiveX Control" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Registered controls:" -1 8,6,124,8 style=WS_VISIBLE
  control ListBox "" 200 8,16,124,104 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 201 140,16,120,64 style=WS_VISIBLE|WS_BORDER
  control Edit "" 204 140,86,120,12 style=WS_VISIBLE|ES_READONLY|ES_AUTOHSCROLL
  control Edit "" 205 140,102,120,12 style=WS_VISIBLE|ES_READONLY|ES_AUTOHSCROLL
  control Button "OK" 1 98,128,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 154,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 210,128,50,14 style=WS_VISIBLE|WS_TABSTOP
end


# The properties of an image in HTML text: its source (200, 201 browses),
# alternative text (202), size (204, 205; 203 the picture's own), border
# (206), spacing (209, 210; 207 resets them and the alignment 208).
dialog 1270 0,0,260,150 caption="Image" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Source:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 200 60,6,136,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Browse..." 201 202,5,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Alternative text:" -1 8,26,50,8 style=WS_VISIBLE
  control Edit "" 202 60,24,192,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Width:" -1 8,46,50,8 style=WS_VISIBLE
  control Edit "" 204 60,44,50,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Height:" -1 120,46,30,8 style=WS_VISIBLE
  control Edit "" 205 152,44,50,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "&Own Size" 203 208,43,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "B&order:" -1 8,64,50,8 style=WS_VISIBLE
  control Edit "" 206 60,62,50,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Hori&zontal space:" -1 8,82,50,8 style=WS_VISIBLE
  control Edit "" 209 60,80,50,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Vertical space:" -1 120,82,30,8 style=WS_VISIBLE
  control Edit "" 210 152,80,50,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "A&lignment:" -1 8,100,50,8 style=WS_VISIBLE
  control ComboBox "" 208 60,98,92,80 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "&Reset" 207 208,97,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 38,128,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 92,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "A&pply" 500 146,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 200,128,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# One line of text (2301), edited in place.
# The form expert: the choice (2000), the table or query (2001), the fields
# (2002), the layout and paging (2003), the scheme (2004) and the finish
# (2005) pages, and the button row every page shows (2007).
dialog 2000 0,0,300,164 caption="Form Expert" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "How do you want to create a new form?" -1 8,8,284,8 style=WS_VISIBLE
  control Button "Form &Expert" 2014 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Blank Form" 2015 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2001 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the table or query the form shows." -1 8,8,284,8 style=WS_VISIBLE
  control Static "&Look in:" -1 8,24,40,8 style=WS_VISIBLE
  control ComboBox "" 2025 50,22,220,120 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2026 274,22,18,13 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2020 8,40,284,92 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
end

dialog 2002 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the fields the form shows." -1 8,8,284,8 style=WS_VISIBLE
  control Static "&Available:" -1 8,22,120,8 style=WS_VISIBLE
  control ListBox "" 2030 8,32,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button ">" 2032 134,40,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2033 134,58,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2034 134,84,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2035 134,102,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Selected:" -1 172,22,120,8 style=WS_VISIBLE
  control ListBox "" 2031 172,32,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
end

dialog 2003 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose how the fields are laid out." -1 8,8,284,8 style=WS_VISIBLE
  control Button "&Columnar" 2111 8,24,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Rows" 2112 8,38,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Grid" 2113 8,52,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Wide rows" 2114 8,66,90,10 style=BS_AUTORADIOBUTTON
  control Static "#203" 2110 104,22,80,60 style=WS_VISIBLE|SS_BITMAP
  control Static "Paging:" 2126 8,92,90,8 style=WS_VISIBLE
  control Button "&Several pages" 2128 8,104,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&One scrolling page" 2129 8,118,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "#230" 2127 104,90,80,40 style=WS_VISIBLE|SS_BITMAP
  control Button "Component &Types..." 2125 200,104,92,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2004 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Scheme:" 2168 8,8,34,8 style=WS_VISIBLE
  control ComboBox "" 2130 44,6,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "Save &As..." 2131 170,6,40,13 style=WS_VISIBLE|WS_TABSTOP
  control Button "De&lete" 2132 212,6,38,13 style=WS_VISIBLE|WS_TABSTOP
  control Button "Res&tore" 2133 252,6,40,13 style=WS_VISIBLE|WS_TABSTOP
  control SysTabControl32 "" 2140 8,24,150,114 style=WS_VISIBLE|WS_TABSTOP
  control Edit "" 2150 14,44,110,12 style=WS_VISIBLE|WS_BORDER|ES_READONLY|ES_AUTOHSCROLL
  control Edit "" 2151 14,44,110,12 style=WS_BORDER|ES_READONLY|ES_AUTOHSCROLL
  control Edit "" 2152 14,44,110,12 style=WS_BORDER|ES_READONLY|ES_AUTOHSCROLL
  control Edit "" 2153 14,44,110,12 style=WS_BORDER|ES_READONLY|ES_AUTOHSCROLL
  control Button "&Font..." 49 126,43,28,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Colour:" -1 14,62,60,8 style=WS_VISIBLE
  control ComboBox "" 2154 14,72,110,120 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2157 126,72,18,13 style=WS_TABSTOP
  control Static "&Background:" -1 14,90,60,8 style=WS_VISIBLE
  control ComboBox "" 2155 14,100,110,120 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2158 126,100,18,13 style=WS_TABSTOP
  control ComboBox "" 2156 14,118,110,100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
  control Button "..." 2159 126,118,18,13 style=WS_TABSTOP
  control Static "" 2160 164,24,128,114 style=WS_VISIBLE|SS_OWNERDRAW
  control Static "Title" 2161 168,28,120,16 style=WS_VISIBLE|SS_OWNERDRAW
  control Static "Text" 2162 168,50,40,10 style=WS_VISIBLE|SS_OWNERDRAW
  control Edit "Entry field" 2164 210,48,78,12 style=WS_VISIBLE|WS_TABSTOP|ES_READONLY|ES_AUTOHSCROLL
  control Static "Text" 2163 168,66,40,10 style=WS_VISIBLE|SS_OWNERDRAW
  control Edit "Entry field" 2165 210,64,78,12 style=WS_VISIBLE|WS_TABSTOP|ES_READONLY|ES_AUTOHSCROLL
  control Button "Button" 2166 168,86,56,16 style=WS_VISIBLE|WS_TABSTOP|BS_OWNERDRAW
  control Static "" 2167 232,84,52,34 style=WS_VISIBLE|SS_OWNERDRAW
end

dialog 2005 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "The expert has what it needs to build the form." -1 8,8,284,8 style=WS_VISIBLE
  control Button "&Run the form" 2012 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Design the form" 2013 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2007 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "< &Back" 2011 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Next >" 2010 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The scheme page alone (a form's scheme): Apply gives the form the scheme
# and stays, OK ends with it.
dialog 2008 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "&Apply" 2011 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 2010 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The report expert: the choice (2020), the table (2021), whether fields
# print (2022), the fields (2023), the groups (2024), the aggregates (2025),
# the layout (2026), the title and finish (2027) pages, and the button row
# (2028).
dialog 2020 0,0,300,164 caption="Report Expert" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "How do you want to create a new report?" -1 8,8,284,8 style=WS_VISIBLE
  control Button "Report &Expert" 2014 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Blank Report" 2015 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2021 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the table or query the report prints." -1 8,8,284,8 style=WS_VISIBLE
  control Static "&Look in:" -1 8,24,40,8 style=WS_VISIBLE
  control ComboBox "" 2025 50,22,220,120 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2026 274,22,18,13 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2020 8,40,284,92 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
end

dialog 2022 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Does the report print the records' fields?" -1 8,8,284,8 style=WS_VISIBLE
  control Button "&Choose the fields" 2251 8,28,120,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&No fields, only summaries" 2252 8,42,120,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "#280" 2250 150,24,80,60 style=WS_VISIBLE|SS_BITMAP
end

dialog 2023 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the fields the report prints." -1 8,8,284,8 style=WS_VISIBLE
  control ListBox "" 2030 8,22,120,110 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button ">" 2032 134,40,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2033 134,58,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2034 134,84,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2035 134,102,32,14 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2031 172,22,120,110 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
end

dialog 2024 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the fields the records are grouped by." -1 8,8,284,8 style=WS_VISIBLE
  control ListBox "" 2040 8,22,120,110 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button ">" 2042 134,40,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2043 134,58,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2044 134,84,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2045 134,102,32,14 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2041 172,22,120,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Ascending" 2261 172,116,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Descending" 2262 232,116,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end

dialog 2025 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Summaries of:" -1 8,8,60,8 style=WS_VISIBLE
  control ComboBox "" 2272 70,6,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Kind:" -1 196,8,24,8 style=WS_VISIBLE
  control ComboBox "" 2273 222,6,70,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control ListBox "" 2050 8,24,120,108 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button ">" 2052 134,40,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2053 134,58,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2054 134,84,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2055 134,102,32,14 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2051 172,24,120,108 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
end

dialog 2026 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the layout and the page." -1 8,8,284,8 style=WS_VISIBLE
  control Button "&Columns" 2281 8,24,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Form" 2282 8,38,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "#272" 2280 104,22,80,60 style=WS_VISIBLE|SS_BITMAP
  control Button "D&rill-down groups" 2283 200,24,92,10 style=WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Records &together" 2290 8,84,110,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Each record on a &new frame" 2291 8,98,110,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Portrait" 2294 150,84,90,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Landscape" 2295 150,98,90,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end

dialog 2027 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Title:" -1 8,10,40,8 style=WS_VISIBLE
  control Edit "" 2285 50,8,242,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Date" 2286 50,28,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Page &numbers" 2287 50,42,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Run the report" 2012 60,70,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "D&esign the report" 2013 160,70,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2028 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "< &Back" 2011 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Next >" 2010 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The label expert: the choice (2030), the table (2031), the label lines
# (2032), the sort fields (2033), the label stock (2034) and the finish
# (2035) pages, and the button row (2036). The line list (2031) draws each
# line's items as raised boxes.
dialog 2030 0,0,300,164 caption="Label Expert" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "How do you want to create new labels?" -1 8,8,284,8 style=WS_VISIBLE
  control Button "Label &Expert" 2014 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Blank Labels" 2015 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2031 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the table or query the labels print." -1 8,8,284,8 style=WS_VISIBLE
  control Static "&Look in:" -1 8,24,40,8 style=WS_VISIBLE
  control ComboBox "" 2025 50,22,220,120 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2026 274,22,18,13 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2020 8,40,284,92 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
end

dialog 2032 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Fields:" -1 8,6,70,8 style=WS_VISIBLE
  control ListBox "" 2030 8,16,70,116 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Add >" 2300 82,16,44,13 style=WS_VISIBLE|WS_TABSTOP
  control Edit "" 2301 82,34,44,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Add &text" 2302 82,48,44,13 style=WS_VISIBLE|WS_TABSTOP
  control Button "," 2310 82,64,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "." 2311 100,64,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "-" 2312 118,64,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button ":" 2313 82,78,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "Space" 2314 100,78,34,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Calculated..." 2255 82,94,52,13 style=WS_VISIBLE|WS_TABSTOP
  control Button "Address &rules" 2321 82,110,52,13 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Label lines:" -1 140,6,100,8 style=WS_VISIBLE
  control ListBox "" 2031 140,16,152,98 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS
  control Button "New l&ine" 2320 140,118,48,13 style=WS_VISIBLE|WS_TABSTOP
  control Button "E&dit..." 2323 192,118,48,13 style=WS_VISIBLE|WS_TABSTOP
  control Button "Re&move" 2322 244,118,48,13 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2033 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the fields the labels are sorted by." -1 8,8,284,8 style=WS_VISIBLE
  control ListBox "" 2040 8,22,120,110 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button ">" 2042 134,40,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2043 134,58,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2044 134,84,32,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2045 134,102,32,14 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2041 172,22,120,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Ascending" 2261 172,116,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Descending" 2262 232,116,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end

dialog 2034 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Label stock:" -1 8,10,50,8 style=WS_VISIBLE
  control ComboBox "" 2330 60,8,232,120 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Top margin:" -1 8,44,64,8 style=WS_VISIBLE
  control Static "" 2350 74,44,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2370 118,44,24,8 style=WS_VISIBLE
  control Static "&Bottom margin:" -1 8,58,64,8 style=WS_VISIBLE
  control Static "" 2351 74,58,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2371 118,58,24,8 style=WS_VISIBLE
  control Static "&Left margin:" -1 8,72,64,8 style=WS_VISIBLE
  control Static "" 2352 74,72,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2372 118,72,24,8 style=WS_VISIBLE
  control Static "&Right margin:" -1 8,86,64,8 style=WS_VISIBLE
  control Static "" 2353 74,86,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2373 118,86,24,8 style=WS_VISIBLE
  control Static "Label &width:" -1 152,44,64,8 style=WS_VISIBLE
  control Static "" 2354 218,44,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2374 262,44,24,8 style=WS_VISIBLE
  control Static "Label &height:" -1 152,58,64,8 style=WS_VISIBLE
  control Static "" 2355 218,58,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2375 262,58,24,8 style=WS_VISIBLE
  control Static "Across &gap:" -1 152,72,64,8 style=WS_VISIBLE
  control Static "" 2356 218,72,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2376 262,72,24,8 style=WS_VISIBLE
  control Static "Down g&ap:" -1 152,86,64,8 style=WS_VISIBLE
  control Static "" 2357 218,86,40,8 style=WS_VISIBLE|SS_RIGHT
  control Static "" 2377 262,86,24,8 style=WS_VISIBLE
end

dialog 2035 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "The expert has what it needs to build the labels." -1 8,8,284,8 style=WS_VISIBLE
  control Button "&Run the labels" 2012 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Design the labels" 2013 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2036 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "< &Back" 2011 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Next >" 2010 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The data module expert: the choice (2080), the table (2081) and the
# finish (2082) pages, and the button row (2083).
dialog 2080 0,0,300,164 caption="Data Module Expert" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "How do you want to create a new data module?" -1 8,8,284,8 style=WS_VISIBLE
  control Button "Data Module &Expert" 2014 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Blank Data Module" 2015 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2081 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Choose the table or query the data module holds." -1 8,8,284,8 style=WS_VISIBLE
  control Static "&Look in:" -1 8,24,40,8 style=WS_VISIBLE
  control ComboBox "" 2025 50,22,220,120 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2026 274,22,18,13 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 2020 8,40,284,92 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
end

dialog 2082 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "The expert has what it needs to build the data module." -1 8,8,284,8 style=WS_VISIBLE
  control Button "&Run the data module" 2012 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Design the data module" 2013 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2083 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "< &Back" 2011 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Next >" 2010 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The table expert: the choice (2010), the sample fields (2011) and the
# table type and finish (2012) pages, and the button row (2013).
dialog 2010 0,0,300,164 caption="Table Expert" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "How do you want to create a new table?" -1 8,8,284,8 style=WS_VISIBLE
  control Button "Table &Expert" 2014 60,40,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Blank Table" 2015 160,40,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2011 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Sample tables:" -1 8,4,90,8 style=WS_VISIBLE
  control ListBox "" 2200 8,14,90,118 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY
  control Static "&Available fields:" -1 104,4,80,8 style=WS_VISIBLE
  control ListBox "" 2030 104,14,76,96 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 2205 104,114,46,8 style=WS_VISIBLE
  control Static "" 2206 152,114,28,8 style=WS_VISIBLE
  control Button ">" 2032 184,26,26,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2033 184,44,26,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2034 184,70,26,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2035 184,88,26,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Chosen fields:" -1 214,4,78,8 style=WS_VISIBLE
  control ListBox "" 2031 214,14,78,96 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 2207 214,114,48,8 style=WS_VISIBLE
  control Static "" 2208 264,114,28,8 style=WS_VISIBLE
end

dialog 2012 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Table type:" -1 8,10,50,8 style=WS_VISIBLE
  control ComboBox "" 2210 60,8,120,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "The expert has what it needs to build the table." -1 8,28,284,8 style=WS_VISIBLE
  control Button "&Create the table" 2012 60,50,80,24 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Design the table" 2013 160,50,80,24 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2013 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "< &Back" 2011 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Next >" 2010 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The name a colour and font scheme is saved under.
dialog 1300 0,0,200,64 caption="Save Scheme" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Scheme name:" -1 8,8,184,8 style=WS_VISIBLE
  control Edit "" 200 8,20,184,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 32,42,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 88,42,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 144,42,50,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1301 0,0,200,52 caption="Text" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Edit "" 2301 8,8,184,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 32,30,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 88,30,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 144,30,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The colour dialog: basic and custom colours at the left, the colour
# being made and its red, green and blue at the right (shown fully open).
dialog 1053 0,0,300,182 caption="Color" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Basic colors:" -1 4,4,140,8 style=WS_VISIBLE
  control Static "" 720 4,14,140,86 style=WS_VISIBLE|WS_TABSTOP|SS_OWNERDRAW|SS_NOTIFY
  control Static "&Custom colors:" -1 4,104,140,8 style=WS_VISIBLE
  control Static "" 721 4,114,140,28 style=WS_VISIBLE|WS_TABSTOP|SS_OWNERDRAW|SS_NOTIFY
  control Button "&Define Custom Colors >>" 719 4,146,140,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "" 709 152,14,140,40 style=WS_VISIBLE|SS_OWNERDRAW
  control Static "Hu&e:" -1 152,62,26,8 style=WS_VISIBLE
  control Edit "" 703 180,60,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Sat:" -1 152,78,26,8 style=WS_VISIBLE
  control Edit "" 704 180,76,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Lum:" -1 152,94,26,8 style=WS_VISIBLE
  control Edit "" 705 180,92,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Red:" -1 222,62,30,8 style=WS_VISIBLE
  control Edit "" 706 254,60,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Green:" -1 222,78,30,8 style=WS_VISIBLE
  control Edit "" 707 254,76,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Bl&ue:" -1 222,94,30,8 style=WS_VISIBLE
  control Edit "" 708 254,92,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "&Add to Custom Colors" 712 152,146,140,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 4,164,44,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 52,164,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 1038 100,164,44,14 style=WS_VISIBLE|WS_TABSTOP
end


# The colour builder over the colour dialog: the foreground, background and
# third colour texts (101 to 103), the part being edited (112 to 114), a
# part given the colour the red, green and blue fields hold (107 to 109),
# the sample (111) and the note shown without a background (117).
dialog 1054 0,0,300,242 caption="Color" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Basic colors:" -1 4,4,140,8 style=WS_VISIBLE
  control Static "" 720 4,14,140,86 style=WS_VISIBLE|WS_TABSTOP|SS_OWNERDRAW|SS_NOTIFY
  control Static "&Custom colors:" -1 4,104,140,8 style=WS_VISIBLE
  control Static "" 721 4,114,140,28 style=WS_VISIBLE|WS_TABSTOP|SS_OWNERDRAW|SS_NOTIFY
  control Button "&Define Custom Colors >>" 719 4,146,140,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "" 709 152,14,140,40 style=WS_VISIBLE|SS_OWNERDRAW
  control Static "Hu&e:" -1 152,62,26,8 style=WS_VISIBLE
  control Edit "" 703 180,60,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Sat:" -1 152,78,26,8 style=WS_VISIBLE
  control Edit "" 704 180,76,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Lum:" -1 152,94,26,8 style=WS_VISIBLE
  control Edit "" 705 180,92,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Red:" -1 222,62,30,8 style=WS_VISIBLE
  control Edit "" 706 254,60,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "&Green:" -1 222,78,30,8 style=WS_VISIBLE
  control Edit "" 707 254,76,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Static "Bl&ue:" -1 222,94,30,8 style=WS_VISIBLE
  control Edit "" 708 254,92,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER
  control Button "&Add to Custom Colors" 712 152,146,140,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Foreground" 112 4,166,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Background" 113 4,182,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Third" 114 4,198,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Edit "" 101 66,165,70,12 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|ES_AUTOHSCROLL
  control Edit "" 102 66,181,70,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Edit "" 103 66,197,70,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "<<" 107 138,164,14,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 108 138,180,14,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 109 138,196,14,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "No background color" 117 4,182,130,10 style=WS_VISIBLE
  control Static "" 111 160,164,132,46 style=WS_VISIBLE|SS_OWNERDRAW
  control Button "OK" 1 4,222,44,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 52,222,44,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 1038 100,222,44,14 style=WS_VISIBLE|WS_TABSTOP
end

# The code-block builder: the parameter names (201), whether the body is a
# statement list (202) or an expression (203), the body one statement a
# line (204).
dialog 1262 0,0,260,170 caption="Code Block" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Parameters:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 201 60,6,192,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Statements" 202 60,22,70,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "E&xpression" 203 136,22,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "&Body:" -1 8,36,50,8 style=WS_VISIBLE
  control Edit "" 204 8,46,244,98 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|WS_VSCROLL|ES_MULTILINE|0x1040
  control Button "OK" 1 90,150,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 146,150,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 202,150,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The array builder: a string (200) or an expression (202) added after
# the selected element (201, 204), the elements (206), Delete (205).
dialog 1260 0,0,260,150 caption="Array" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&String:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 200 60,6,130,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Add &String" 201 196,5,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Expression:" -1 8,26,50,8 style=WS_VISIBLE
  control Edit "" 202 60,24,130,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Add E&xpression" 204 196,23,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "E&lements:" -1 8,44,50,8 style=WS_VISIBLE
  control ListBox "" 206 60,44,130,80 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Delete" 205 196,44,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 90,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 146,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 202,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The long-text editor (201).
dialog 1261 0,0,260,150 caption="Text" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Edit "" 201 8,8,244,116 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|ES_MULTILINE|0x1040
  control Button "OK" 1 90,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 146,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 202,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The shortcut builder: the modifier (201 none, 202 Shift, 203 Ctrl, 204
# Alt) and its keys (205).
dialog 1212 0,0,200,130 caption="Shortcut" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Button "&None" 201 8,8,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Shift" 202 8,22,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Ctrl" 203 8,36,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Alt" 204 8,50,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control ListBox "" 205 76,8,116,96 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 86,110,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 142,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The paper size and paper source pickers: the printer's papers or bins (201).
dialog 1210 0,0,200,130 caption="Paper Size" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control ListBox "" 201 8,8,184,96 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 30,110,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 86,110,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 142,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end
dialog 1211 0,0,200,130 caption="Paper Source" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control ListBox "" 201 8,8,184,96 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 30,110,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 86,110,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 142,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The data-source builder and the Editor's dataLink builder: the kind (201),
# its text (202), the kind's builder (203), a note (204).
dialog 1200 0,0,250,76 caption="Data Source" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 204 8,6,234,8 style=WS_VISIBLE
  control ComboBox "" 201 8,18,70,80 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Edit "" 202 84,18,140,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 203 228,17,14,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 80,56,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,56,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,56,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The field picker: the tables open in work areas (201), the fields of the
# one chosen that pass the filter (202), the filter's label (203).
dialog 1206 0,0,200,130 caption="Choose Alias" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Aliases:" -1 8,6,120,8 style=WS_VISIBLE
  control ListBox "" 201 8,16,120,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Table..." 200 136,16,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 136,70,56,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,88,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 136,106,56,14 style=WS_VISIBLE|WS_TABSTOP
end

# The picture builder: the kind (202), the source (200, chosen with 201),
# and for a button's bitmap the second-picture box (204).
dialog 1201 0,0,250,70 caption="Picture" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Kind:" -1 8,8,40,8 style=WS_VISIBLE
  control ComboBox "" 202 50,6,100,80 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Source:" 203 8,26,40,8 style=WS_VISIBLE
  control Edit "" 200 50,24,174,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 201 228,24,14,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 80,48,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,48,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,48,50,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1220 0,0,250,84 caption="Button Picture" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Kind:" -1 8,8,40,8 style=WS_VISIBLE
  control ComboBox "" 202 50,6,100,80 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Source:" 203 8,26,40,8 style=WS_VISIBLE
  control Edit "" 200 50,24,174,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 201 228,24,14,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Two pictures in one" 204 50,42,120,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 80,62,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,62,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,62,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The built-in resource picker: the library's pictures (200), the preview
# (201, an icon in 205), the library (202, another chosen with 203).
dialog 1204 0,0,250,150 caption="Choose a Resource" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Pictures:" 204 8,6,100,8 style=WS_VISIBLE
  control ListBox "" 200 8,16,100,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 201 116,16,126,72 style=WS_VISIBLE|SS_BITMAP
  control Static "" 205 116,16,32,32 style=WS_VISIBLE|SS_ICON
  control Edit "" 202 8,112,214,12 style=WS_VISIBLE|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 203 228,112,14,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 80,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1202 0,0,250,150 caption="Choose Field" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Tables:" -1 8,6,100,8 style=WS_VISIBLE
  control ListBox "" 201 8,16,100,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "&Fields:" 204 116,6,126,8 style=WS_VISIBLE
  control ListBox "" 202 116,16,126,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 203 8,114,234,10 style=WS_VISIBLE
  control Button "OK" 1 80,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The template builder: the template (200), the codes of the tab chosen
# (201, 202), Insert (203) and the chosen code's description (204).
dialog 1205 0,0,250,170 caption="Template" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Template:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 200 60,6,182,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control SysTabControl32 "" 202 8,24,234,98 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 201 14,42,60,74 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "" 204 80,42,156,52 style=WS_VISIBLE
  control Button "&Insert" 203 186,100,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 80,150,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,150,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,150,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The entry fields' memo state glyphs, eight 19 x 15 glyphs with their masks
# beside them, drawn by scripts/make_memo_glyphs.py.
bitmap 502 bitmaps/502.bmp
# The form expert's layout and paging pictures (scripts/make_expert_pictures.py).
bitmap 202 bitmaps/202.bmp
bitmap 203 bitmaps/203.bmp
bitmap 204 bitmaps/204.bmp
bitmap 205 bitmaps/205.bmp
bitmap 230 bitmaps/230.bmp
bitmap 231 bitmaps/231.bmp
bitmap 232 bitmaps/232.bmp
# The report expert's field choice and layout pictures.
bitmap 272 bitmaps/272.bmp
bitmap 276 bitmaps/276.bmp
bitmap 280 bitmaps/280.bmp
bitmap 284 bitmaps/284.bmp

# The tool bars' button pictures, one strip per bar (small, then large at
# + 30), drawn by scripts/make_bar_bitmaps.py.
bitmap 1000 bitmaps/1000.bmp
bitmap 1030 bitmaps/1030.bmp
bitmap 1001 bitmaps/1001.bmp
bitmap 1031 bitmaps/1031.bmp
bitmap 1002 bitmaps/1002.bmp
bitmap 1032 bitmaps/1032.bmp
bitmap 1003 bitmaps/1003.bmp
bitmap 1033 bitmaps/1033.bmp
bitmap 1010 bitmaps/1010.bmp
bitmap 1040 bitmaps/1040.bmp
bitmap 1011 bitmaps/1011.bmp
bitmap 1041 bitmaps/1041.bmp
bitmap 1012 bitmaps/1012.bmp
bitmap 1042 bitmaps/1042.bmp
bitmap 1013 bitmaps/1013.bmp
bitmap 1043 bitmaps/1043.bmp
bitmap 1014 bitmaps/1014.bmp
bitmap 1044 bitmaps/1044.bmp
bitmap 1015 bitmaps/1015.bmp
bitmap 1045 bitmaps/1045.bmp
bitmap 1016 bitmaps/1016.bmp
bitmap 1046 bitmaps/1046.bmp
# The faces of the inspector's value buttons (builder, type list, recent
# list, inspect; purple transparent), drawn by scripts/make_inspector_glyphs.py.
bitmap 144 bitmaps/144.bmp
bitmap 145 bitmaps/145.bmp
bitmap 146 bitmaps/146.bmp
bitmap 147 bitmaps/147.bmp
# The event link dialog's marks: a code block, a method, a routine outside
# the form's class (purple transparent; the same script).
bitmap 663 bitmaps/663.bmp
bitmap 664 bitmaps/664.bmp
bitmap 665 bitmaps/665.bmp
# The inspector's tool bar: back, forward, categories, expand all, collapse all.
bitmap 1017 bitmaps/1017.bmp
bitmap 1047 bitmaps/1047.bmp
bitmap 1020 bitmaps/1020.bmp
bitmap 1050 bitmaps/1050.bmp
bitmap 1021 bitmaps/1021.bmp
bitmap 1051 bitmaps/1051.bmp
bitmap 1022 bitmaps/1022.bmp
bitmap 1052 bitmaps/1052.bmp
bitmap 1023 bitmaps/1023.bmp
bitmap 1053 bitmaps/1053.bmp
bitmap 1025 bitmaps/1025.bmp
bitmap 1026 bitmaps/1026.bmp
bitmap 1056 bitmaps/1056.bmp
# The designers' palette pictures, one 16 x 15 cell a control kind, and the
# large ones, 24 x 23 (scripts/make_palette_pictures.py).
bitmap 400 bitmaps/400.bmp
bitmap 430 bitmaps/430.bmp
# The outline tree's own pictures, ten 16 x 15 cells (scripts/make_outline_icons.py).
bitmap 1090 bitmaps/1090.bmp
bitmap 1055 bitmaps/1055.bmp
# The data components' icons on the design surfaces, 28 x 28 on grey: Query,
# Database, Session, StoredProc, data module (scripts/make_companion_icons.py).
bitmap 1070 bitmaps/1070.bmp
bitmap 1071 bitmaps/1071.bmp
bitmap 1072 bitmaps/1072.bmp
bitmap 1073 bitmaps/1073.bmp
bitmap 1074 bitmaps/1074.bmp

# The tool bars' context menu; its commands go to the main window.
# The palettes' context menus: the form and report designers' component
# palette (1202), the data module designer's (1203), the form and report
# designers' field palettes (1204, 1205).
menu 1202
  popup "Components"
    item "Always on &Top" 4895
    item "Customize &Tool Bars..." 2112
  end
end
menu 1203
  popup "Components"
    item "Always on &Top" 4895
    item "Customize &Tool Bars..." 2112
  end
end
menu 1204
  popup "Fields"
    item "Always on &Top" 4895
    item "Customize &Tool Bars..." 2112
  end
end
menu 1205
  popup "Fields"
    item "Always on &Top" 4895
    item "Customize &Tool Bars..." 2112
  end
end

# The inspector's context menu, and the one of a design window's inspector
# (with the edit commands of the focused editor).
menu 1210
  popup "Inspector"
    item "&Reset to Default" 2095
    item "&Add Custom Property..." 2096
    item "&Edit Custom Property..." 2097
    item "&Delete Custom Property" 2098
    separator
    item "&Categories" 4903
    item "&Expand All" 4901
    item "C&ollapse All" 4902
    item "Co&mmon Members" 4904
    separator
    item "&Back" 4914
    item "&Forward" 4915
    separator
    item "Always on &Top" 4895
    item "Customize &Tool Bars..." 2112
  end
end

menu 1211
  popup "Inspector"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    item "&Undo" 57643
    separator
    item "&Reset to Default" 2095
    item "&Add Custom Property..." 2096
    item "&Edit Custom Property..." 2097
    item "&Delete Custom Property" 2098
    separator
    item "&Categories" 4903
    item "&Expand All" 4901
    item "C&ollapse All" 4902
    item "Co&mmon Members" 4904
    separator
    item "&Back" 4914
    item "&Forward" 4915
    separator
    item "Always on &Top" 4895
    item "Customize &Tool Bars..." 2112
  end
end

menu 1201
  popup "Tool Bars"
    item "&Standard Tool Bar" 2107
    separator
    item "&Customize..." 2112
  end
end

# The Sound control's button pictures (20 x 16, purple transparent): play,
# play pressed, stop; drawn by scripts/make_sound_glyphs.py.
bitmap 680 bitmaps/680.bmp
bitmap 681 bitmaps/681.bmp
bitmap 682 bitmaps/682.bmp

# The Image control's context menu: save the picture, open a picture file,
# paste a picture from the clipboard.
menu 1216
  popup "Image"
    item "&Save Image As..." 4342
    item "&Open Image..." 4343
    separator
    item "&Paste" 57637
  end
end
# The Sound control's context menu: a wave file into the field.
menu 1218
  popup "Sound"
    item "&Open Sound..." 2038
  end
end

# The context menus of the windows, by their template (resource number + 50).
menu 1150
  popup "Main"
    item "&Close" 2029
  end
end
menu 1152
  popup "Command Window"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1154
  popup "Navigator"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Close" 2029
  end
end
menu 1156
  popup "Project"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Close" 2029
  end
end
menu 1158
  popup "Form Designer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1160
  popup "Report Designer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1162
  popup "Label Designer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1164
  popup "Menu Designer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Close" 2029
  end
end
menu 1166
  popup "Data Module Designer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Close" 2029
  end
end
menu 1168
  popup "SQL Designer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Close" 2029
  end
end
menu 1172
  popup "Table Designer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Close" 2029
  end
end
menu 1176
  popup "Form"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1177
  popup "Table Viewer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1178
  popup "Query Viewer"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1179
  popup "Source Editor"
    item "Cu&t" 57635
    item "&Copy" 57634
    item "&Paste" 57637
    separator
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1180
  popup "Report Viewer"
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1181
  popup "Label Viewer"
    item "&Print..." 2030
    item "&Close" 2029
  end
end
menu 1182
  popup "Text Viewer"
    item "&Paste" 57637
    item "&Print..." 2030
    item "&Close" 2029
  end
end

# The SQL designer's add-table dialog: the look-in box and its browse
# button, the tables of the chosen folder or database, Add and Close.
dialog 1340 0,0,220,156 caption="Add Table" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Look in:" -1 6,8,40,8 style=WS_VISIBLE
  control ComboBox "" 2025 48,6,144,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2026 196,6,18,13 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Tables:" -1 6,26,60,8 style=WS_VISIBLE
  control ListBox "" 203 6,36,208,94 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Add" 201 108,136,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Close" 2 164,136,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The table designer's index dialogs. Manage indexes: the list of the
# table's indexes (name and key) with New, Modify and Delete.
dialog 1140 0,0,260,130 caption="Manage Indexes" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control SysListView32 "" 570 6,6,190,118 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LVS_REPORT|LVS_SINGLESEL|LVS_SHOWSELALWAYS
  control Button "&New..." 571 204,6,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Modify..." 572 204,24,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Delete" 573 204,42,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 204,74,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 204,92,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 204,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The primary key: the fields available and the key fields, in key order.
dialog 1141 0,0,260,130 caption="Define Primary Key" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Available fields:" 560 6,6,90,8 style=WS_VISIBLE
  control ListBox "" 2030 6,16,90,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Add >" 2032 102,16,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Add A&ll >>" 2033 102,34,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "< &Remove" 2034 102,52,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<< R&emove All" 2035 102,70,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Key fields:" 561 158,6,90,8 style=WS_VISIBLE
  control ListBox "" 2031 158,16,96,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 92,112,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 148,112,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 204,112,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# An index of a table with key expressions: name, order, unique or
# distinct keys, FOR condition, and the key as fields or an expression.
dialog 1142 0,0,270,216 caption="Define Index" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Index name:" 539 6,8,50,8 style=WS_VISIBLE
  control Edit "" 540 60,6,120,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Asc&ending" 541 6,24,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Descending" 542 70,24,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Unique" 543 6,38,50,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Dis&tinct" 544 60,38,50,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Neither" 545 114,38,50,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "&FOR:" 550 6,54,30,8 style=WS_VISIBLE
  control Edit "" 551 40,52,224,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Key fields" 556 6,70,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Key e&xpression" 557 70,70,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "&Available fields:" 560 6,84,90,8 style=WS_VISIBLE
  control ListBox "" 2030 6,94,90,80 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Add >" 2032 102,94,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Add A&ll >>" 2033 102,112,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "< &Remove" 2034 102,130,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<< Re&move All" 2035 102,148,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "Index fi&elds:" 561 168,84,90,8 style=WS_VISIBLE
  control ListBox "" 2031 168,94,96,80 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "Ex&pression:" 553 6,180,50,8 style=WS_VISIBLE
  control Edit "" 554 60,178,204,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 102,196,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 158,196,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 214,196,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# An index of a table whose keys are field lists: name, order, unique.
dialog 1143 0,0,270,170 caption="Define Index" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Index name:" 539 6,8,50,8 style=WS_VISIBLE
  control Edit "" 540 60,6,120,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Asc&ending" 541 6,24,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Descending" 542 70,24,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Unique" 546 140,24,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
  control Static "&Available fields:" 560 6,40,90,8 style=WS_VISIBLE
  control ListBox "" 2030 6,50,90,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Add >" 2032 102,50,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Add A&ll >>" 2033 102,68,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "< &Remove" 2034 102,86,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<< Re&move All" 2035 102,104,60,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "Index fi&elds:" 561 168,40,90,8 style=WS_VISIBLE
  control ListBox "" 2031 168,50,96,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 102,150,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 158,150,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 214,150,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The project explorer's New Project dialog: the name fills the folder below
# the projects root and the file in it until the user changes them.
dialog 2130 0,0,260,104 caption="New Project" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "Project &name:" -1 8,10,56,8 style=WS_VISIBLE
  control Edit "" 250 66,8,186,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Folder:" -1 8,28,56,8 style=WS_VISIBLE
  control Edit "" 255 66,26,166,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 256 236,26,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Static "Project &file:" -1 8,46,56,8 style=WS_VISIBLE
  control Edit "" 276 66,44,166,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 277 236,44,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Defaults" 275 8,82,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 140,82,54,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 198,82,54,14 style=WS_VISIBLE|WS_TABSTOP
end

# File Properties: the build flags of the selected files.
dialog 2135 0,0,220,86 caption="File Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "" 260 8,8,204,8 style=WS_VISIBLE|SS_LEFTNOWORDWRAP
  control Button "&Exclude from build" 261 8,24,140,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Include in target" 262 8,38,140,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "C&lear" 263 156,24,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 100,64,54,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 158,64,54,14 style=WS_VISIBLE|WS_TABSTOP
end

# Folder Properties: a folder's name and the extensions of its files.
dialog 2136 0,0,220,86 caption="Folder Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Name:" -1 8,10,50,8 style=WS_VISIBLE
  control Edit "" 270 60,8,152,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "E&xtensions:" -1 8,28,50,8 style=WS_VISIBLE
  control Edit "" 271 60,26,152,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "" 272 8,46,204,8 style=WS_VISIBLE
  control Button "OK" 1 100,64,54,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 158,64,54,14 style=WS_VISIBLE|WS_TABSTOP
end

# The project explorer's menu (template 1106) while its window is active.
# The Project menu's texts of 2510, 2511 and 2515-2517 follow the selection
# and the project (the command's update handler sets them).
menu 1106
  popup "&File"
    item "&New\tCtrl+N" 2015
    item "&Open...\tCtrl+O" 2025
    item "&Close" 2029
    item "&Save" 2026
    separator
    item "Recent Files" 5001 MF_GRAYED
    separator
    item "E&xit" 57665
  end
  popup "&Project"
    item "&Add Files..." 2500
    item "New &Folder..." 2501
    separator
    item "Set as &Main File" 2502
    item "E&xclude from Build" 2503
    item "&Include in Target" 2504
    separator
    item "&Compile" 2510
    item "&Build" 2511
    item "Rebuild &All" 2512
    separator
    item "&Run" 2516
    item "&Debug" 2515
    item "E&xecute" 2517
    separator
    item "&Delete" 57632
    separator
    item "Fo&lder Properties..." 2230
    item "F&ile Properties..." 2231
    item "&Project Properties..." 2220
  end
  popup "&View"
    item "Lar&ge Icons" 2530
    item "S&mall Icons" 2531
    item "&List" 2532
    item "&Details" 2533
    separator
    item "&Navigator" 2101
    item "&Command Window" 2102
  end
  popup "&Window"
    item "&Cascade" 57650
    item "&Tile" 57651
    item "Tile &Side by Side" 57652
    item "&Arrange Icons" 57649
    separator
    item "Close &All" 2255
  end
  popup "&Help"
    item "&Contents" 2301
  end
end

# Project Properties: the frame with its tab control (2120) and the three
# pages below it (2121 project, 2122 compile, 2123 build).
dialog 2120 0,0,280,196 caption="Project Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control SysTabControl32 "" 210 6,6,268,164 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 162,176,54,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 220,176,54,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2121 0,0,260,140 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Location:" -1 6,6,54,8 style=WS_VISIBLE
  control Static "" 220 62,6,192,8 style=WS_VISIBLE|SS_LEFTNOWORDWRAP
  control Static "&Main file:" -1 6,22,54,8 style=WS_VISIBLE
  control ComboBox "" 222 62,20,192,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Button "&Web application" 226 62,38,120,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "&Parameters:" -1 6,56,54,8 style=WS_VISIBLE
  control Edit "" 223 62,54,192,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Author:" -1 6,74,54,8 style=WS_VISIBLE
  control Edit "" 224 62,72,192,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Description:" -1 6,92,54,8 style=WS_VISIBLE
  control Edit "" 225 62,90,192,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
end

dialog 2122 0,0,260,140 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Definitions:" -1 6,8,54,8 style=WS_VISIBLE
  control Edit "" 230 62,6,192,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Log file:" -1 6,26,54,8 style=WS_VISIBLE
  control Edit "" 232 62,24,172,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 233 238,24,16,12 style=WS_VISIBLE|WS_TABSTOP
end

dialog 2123 0,0,260,140 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "&Executable:" -1 6,8,54,8 style=WS_VISIBLE
  control Edit "" 240 62,6,172,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 241 238,6,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Icon:" -1 6,26,54,8 style=WS_VISIBLE
  control ComboBox "" 242 62,24,192,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Splash bitmap:" -1 6,44,54,8 style=WS_VISIBLE
  control ComboBox "" 244 62,42,192,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
end

# The project explorer's context menu: the named verbs of the selected
# files go on top of its first pop-up.
menu 1213
  popup "Project"
    item "&Open" 2450
    item "Open as &Text" 2451
    item "&Run" 2452
    item "&Compile" 2510
    separator
    item "Set as &Main File" 2502
    item "E&xclude from Build" 2503
    item "&Include in Target" 2504
    separator
    item "&Delete" 57632
    separator
    item "F&ile Properties..." 2231
  end
end

# Table security. The administrator's password (204, masked), asked at
# PROTECT and, the first time, once more to confirm it (209 then says so).
dialog 1450 0,0,200,66 caption="Security Administrator" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Type the administrator password:" 209 8,8,184,8 style=WS_VISIBLE
  control Edit "" 204 8,20,184,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|0x20
  control Button "OK" 1 30,44,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 86,44,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 142,44,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The security administration's frame: the tab control (200) over the
# pages 1411 (users), 1412 (tables) and 1413 (about), the buttons below.
dialog 1410 0,0,260,200 caption="Table Security" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysTabControl32 "" 200 6,6,248,166 style=WS_VISIBLE|WS_TABSTOP
  control Button "Close" 2 148,178,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Help" 9 204,178,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The users (201: user name, a tab, group under the heading 206), new,
# modify and delete (212 to 214) and the log-on requirement (224, 225).
dialog 1411 0,0,260,200 caption="Table Security" style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "User" -1 14,26,60,8 style=WS_VISIBLE
  control Static "Group" 206 84,26,60,8 style=WS_VISIBLE
  control ListBox "" 201 14,36,150,92 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|0x80
  control Button "&New..." 212 172,36,74,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Modify..." 213 172,54,74,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Delete" 214 172,72,74,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Users must &log on" 224 14,136,150,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "N&o log-on" 225 14,150,150,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
end

# The tables of a folder or database (217), whose protection 218 edits.
dialog 1412 0,0,260,200 caption="Table Security" style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Look &in:" 208 14,28,40,8 style=WS_VISIBLE
  control ComboBox "" 2025 56,26,134,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS
  control Button "..." 2026 194,25,16,14 style=WS_VISIBLE|WS_TABSTOP
  control ListBox "" 217 14,44,150,116 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "&Edit Table..." 218 172,44,74,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1413 0,0,260,200 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "Protected tables are encrypted. Users open them after logging on with their group, user name and password; each table says which group owns it, the access levels it needs and which fields each level may read or change." -1 14,28,232,60 style=WS_VISIBLE
end

# One user: user name (221), group (211), password (204, masked), full
# name (203) and access level (205, 1 to 8).
dialog 1441 0,0,220,120 caption="User" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&User name:" 207 8,10,60,8 style=WS_VISIBLE
  control Edit "" 221 70,8,80,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Group:" 206 8,26,60,8 style=WS_VISIBLE
  control Edit "" 211 70,24,80,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Password:" -1 8,42,60,8 style=WS_VISIBLE
  control Edit "" 204 70,40,80,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|0x20
  control Static "&Full name:" -1 8,58,60,8 style=WS_VISIBLE
  control Edit "" 203 70,56,142,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "Access &level:" -1 8,74,60,8 style=WS_VISIBLE
  control Edit "" 205 70,72,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 50,98,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 106,98,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 162,98,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The rights of one table: its group (201), the levels that may read,
# append, edit and delete (202 to 205), and for the field chosen in 206
# one row per access level 1 to 8: full (207 + 3k), read only (208 + 3k)
# or no access (209 + 3k).
dialog 1442 0,0,290,214 caption="Table Rights" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Group:" -1 8,10,40,8 style=WS_VISIBLE
  control ComboBox "" 201 50,8,80,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Read:" -1 8,28,40,8 style=WS_VISIBLE
  control Edit "" 202 50,26,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Append:" -1 8,44,40,8 style=WS_VISIBLE
  control Edit "" 203 50,42,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Edit:" -1 8,60,40,8 style=WS_VISIBLE
  control Edit "" 204 50,58,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Delete:" -1 8,76,40,8 style=WS_VISIBLE
  control Edit "" 205 50,74,30,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Fields:" -1 8,94,40,8 style=WS_VISIBLE
  control ListBox "" 206 8,104,80,80 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "Level   Full   Read only   None" -1 140,8,140,8 style=WS_VISIBLE
  control Static "1" -1 140,22,20,8 style=WS_VISIBLE
  control Button "" 207 170,22,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 208 200,22,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 209 240,22,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "2" -1 140,42,20,8 style=WS_VISIBLE
  control Button "" 210 170,42,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 211 200,42,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 212 240,42,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "3" -1 140,62,20,8 style=WS_VISIBLE
  control Button "" 213 170,62,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 214 200,62,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 215 240,62,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "4" -1 140,82,20,8 style=WS_VISIBLE
  control Button "" 216 170,82,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 217 200,82,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 218 240,82,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "5" -1 140,102,20,8 style=WS_VISIBLE
  control Button "" 219 170,102,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 220 200,102,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 221 240,102,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "6" -1 140,122,20,8 style=WS_VISIBLE
  control Button "" 222 170,122,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 223 200,122,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 224 240,122,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "7" -1 140,142,20,8 style=WS_VISIBLE
  control Button "" 225 170,142,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 226 200,142,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 227 240,142,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "8" -1 140,162,20,8 style=WS_VISIBLE
  control Button "" 228 170,162,10,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "" 229 200,162,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "" 230 240,162,10,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 120,192,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 176,192,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 232,192,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A user's log-on to table security: group (201), user name (203) and
# password (205, masked).
dialog 1453 0,0,200,86 caption="" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Group:" -1 8,10,54,8 style=WS_VISIBLE
  control Edit "" 201 64,8,128,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&User name:" -1 8,26,54,8 style=WS_VISIBLE
  control Edit "" 203 64,24,128,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Password:" -1 8,42,54,8 style=WS_VISIBLE
  control Edit "" 205 64,40,128,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|0x20
  control Button "OK" 1 30,64,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 86,64,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 142,64,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The password of a .db table being opened (100, masked).
dialog 1452 0,0,200,62 caption="Table Password" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Password:" -1 8,10,50,8 style=WS_VISIBLE
  control Edit "" 100 60,8,132,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|0x20
  control Button "OK" 1 30,40,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 86,40,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 142,40,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A .db table's new password (100) typed twice (102), both masked; 103
# removes the password. The format's password word only scrambles the
# file: it keeps casual readers out, not a determined one.
dialog 1451 0,0,230,80 caption="Table Password" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&New password:" -1 8,10,64,8 style=WS_VISIBLE
  control Edit "" 100 74,8,148,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|0x20
  control Static "&Confirm:" -1 8,26,64,8 style=WS_VISIBLE
  control Edit "" 102 74,24,148,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|0x20
  control Button "OK" 1 8,58,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 64,58,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Remove" 103 120,58,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 176,58,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The Browse's field-list builder: the page of fields (1020), a second page
# never shown (1021) and the common buttons (1022). The available fields
# (2030), the chosen ones (2031) with the moves between them, the chosen
# entry's options (310), its options dialog (308) and the default list (346).
dialog 1020 0,0,290,170 caption="Browse Fields" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 311 0,0,1,1 style=WS_VISIBLE
  control Static "" 347 0,0,1,1 style=WS_VISIBLE
  control Static "&Available:" -1 8,6,100,8 style=WS_VISIBLE
  control ListBox "" 2030 8,16,110,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY
  control Button ">" 2032 124,24,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2033 124,42,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2034 124,66,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2035 124,84,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Chosen:" -1 170,6,100,8 style=WS_VISIBLE
  control ListBox "" 2031 170,16,112,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY
  control Static "" 310 8,120,274,20 style=WS_VISIBLE|WS_DISABLED|SS_LEFTNOWORDWRAP|SS_NOPREFIX
  control Button "&Properties..." 308 170,146,56,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Reset" 346 226,146,56,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1021 0,0,290,170 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Static "" -1 8,8,10,8 style=0
end

dialog 1022 0,0,290,170 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "OK" 1 8,146,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 62,146,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 116,146,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# One column's options of the field-list builder.
dialog 1024 0,0,260,206 caption="Field Properties" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Heading:" -1 8,8,50,8 style=WS_VISIBLE
  control Edit "" 200 62,6,190,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Width:" -1 8,24,50,8 style=WS_VISIBLE
  control Edit "" 201 62,22,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Picture:" 202 8,40,50,8 style=WS_VISIBLE
  control Edit "" 203 62,38,170,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 204 236,38,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Read only" 205 62,54,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "W&hen:" 206 8,70,50,8 style=WS_VISIBLE
  control Edit "" 207 62,68,190,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Valid:" 209 8,86,50,8 style=WS_VISIBLE
  control Edit "" 210 62,84,190,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Message:" 212 8,102,50,8 style=WS_VISIBLE
  control Edit "" 213 62,100,190,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Valid re&quired" 214 62,116,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Range" 225 8,128,244,38 style=WS_VISIBLE|BS_GROUPBOX
  control Static "&Lower:" 215 14,140,30,8 style=WS_VISIBLE
  control Edit "" 216 46,138,70,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Upper:" 218 124,140,30,8 style=WS_VISIBLE
  control Edit "" 219 156,138,90,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Ra&nge required" 221 46,152,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Static "C&olors:" -1 8,172,50,8 style=WS_VISIBLE
  control Edit "" 222 62,170,170,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 224 236,170,16,12 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 92,188,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 146,188,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 200,188,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A grid's locked columns: how many columns stay at the left.
dialog 1026 0,0,180,60 caption="Lock Columns" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Columns locked:" -1 8,10,70,8 style=WS_VISIBLE
  control Edit "" 320 80,8,40,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 8,40,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 64,40,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 120,40,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A grid's frozen column: the one column the cursor stays in.
dialog 1027 0,0,180,130 caption="Freeze Column" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control ListBox "" 330 8,8,164,96 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "OK" 1 8,110,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 64,110,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 120,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A grid's columns: the fields of the form's queries, chosen and ordered.
dialog 1203 0,0,290,150 caption="Grid Columns" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Available:" -1 8,6,100,8 style=WS_VISIBLE
  control ListBox "" 2030 8,16,110,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY
  control Button ">" 2032 124,24,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button ">>" 2033 124,42,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<" 2034 124,66,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "<<" 2035 124,84,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Static "&Columns:" -1 170,6,100,8 style=WS_VISIBLE
  control ListBox "" 2031 170,16,112,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL|LBS_NOTIFY
  control Button "OK" 1 120,128,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 176,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 232,128,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The control the designers make for a field of each kind.
dialog 1291 0,0,240,176 caption="Component Types" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "Numeric:" -1 8,8,60,8 style=WS_VISIBLE
  control Button "&Entry field" 1100 70,8,70,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Spin box" 1101 150,8,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "Date:" -1 8,24,60,8 style=WS_VISIBLE
  control Button "Entry field" 1102 70,24,70,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Spin box" 1103 150,24,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "Logical:" -1 8,40,60,8 style=WS_VISIBLE
  control Button "Check box" 1104 70,40,70,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Entry field" 1105 150,40,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "Memo:" -1 8,56,60,8 style=WS_VISIBLE
  control Button "Editor" 1106 70,56,70,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Entry field" 1107 150,56,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "Binary:" -1 8,72,60,8 style=WS_VISIBLE
  control Button "Image" 1108 70,72,70,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Entry field" 1109 150,72,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "OLE:" -1 8,88,60,8 style=WS_VISIBLE
  control Button "OLE control" 1110 70,88,70,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Entry field" 1111 150,88,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Defaults" 1120 8,110,60,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP
  control Button "OK" 1 70,154,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 126,154,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 182,154,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The buttons of the label types dialog below the label expert's stock page (2034).
dialog 1330 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control Button "OK" 1 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The SQL property builder: a statement (200, typed into 207) or an SQL
# file (201, named in 203, browse 204); 208 designs a new statement, 209
# the named file.
dialog 1215 0,0,280,170 caption="SQL Property" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Button "&Statement:" 200 8,8,80,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Edit "" 207 8,20,264,80 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|ES_MULTILINE|0x1040
  control Button "SQL &file:" 201 8,108,80,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Edit "" 203 8,120,210,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Browse..." 204 222,119,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 8,148,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 62,148,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&New query..." 208 116,148,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Design..." 209 170,148,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 224,148,48,14 style=WS_VISIBLE|WS_TABSTOP
end

# The query's parameters: the names (200), the kind of the value (201), its
# text (202) and the Query object picked for it (203).
dialog 1240 0,0,250,130 caption="Query Parameters" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Parameters:" -1 8,6,100,8 style=WS_VISIBLE
  control ListBox "" 200 8,16,100,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "&Kind:" -1 116,6,126,8 style=WS_VISIBLE
  control ComboBox "" 201 116,16,126,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Value:" -1 116,36,126,8 style=WS_VISIBLE
  control Edit "" 202 116,46,106,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 203 224,45,18,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 80,110,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,110,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The stored procedure's parameters: as above, with each parameter's type
# (204: input, output, both, the result).
dialog 1241 0,0,250,130 caption="Procedure Parameters" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Parameters:" -1 8,6,100,8 style=WS_VISIBLE
  control ListBox "" 200 8,16,100,90 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "&Type:" -1 116,6,126,8 style=WS_VISIBLE
  control ComboBox "" 204 116,16,126,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Kind:" -1 116,36,126,8 style=WS_VISIBLE
  control ComboBox "" 201 116,46,126,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "&Value:" -1 116,66,126,8 style=WS_VISIBLE
  control Edit "" 202 116,76,106,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "..." 203 224,75,18,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 80,110,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 136,110,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 192,110,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# The database's referential integrity rules (211: name, parent and child
# table under the headings 213 and 214): New, Delete, Modify.
dialog 1444 0,0,290,150 caption="Referential Integrity Rules" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "Rule" -1 8,6,80,8 style=WS_VISIBLE
  control Static "Parent" 213 96,6,80,8 style=WS_VISIBLE
  control Static "Child" 214 184,6,80,8 style=WS_VISIBLE
  control ListBox "" 211 8,16,274,104 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS
  control Button "&New..." 215 8,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Modify..." 217 62,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Delete" 216 116,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Close" 2 178,128,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 232,128,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# One rule: its name (212), the parent table (200) with its key (224:
# the key field and the child field mapped onto it under 213 and 223), the
# child table (201) and its candidates (225, mapped with 2034), the update
# (205, 206) and delete (226, 227) rules, indexed child fields or not (209, 210).
dialog 1443 0,0,300,214 caption="Referential Integrity Rule" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_CENTER font=8,"MS Shell Dlg"
  control Static "&Name:" -1 8,8,40,8 style=WS_VISIBLE
  control Edit "" 212 50,6,120,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Parent table:" -1 8,26,60,8 style=WS_VISIBLE
  control ComboBox "" 200 8,36,136,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "C&hild table:" -1 156,26,60,8 style=WS_VISIBLE
  control ComboBox "" 201 156,36,136,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
  control Static "Key field" 213 8,56,64,8 style=WS_VISIBLE
  control Static "Child field" 223 76,56,68,8 style=WS_VISIBLE
  control ListBox "" 224 8,66,136,70 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS
  control Static "&Child fields:" 214 156,56,100,8 style=WS_VISIBLE
  control ListBox "" 225 156,66,100,70 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Button "<<" 2034 262,84,30,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Indexed" 209 156,140,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "N&ot indexed" 210 220,140,70,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "Update:" -1 8,144,40,8 style=WS_VISIBLE
  control Button "&Restrict" 205 8,156,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "C&ascade" 206 72,156,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Static "Delete:" -1 8,170,40,8 style=WS_VISIBLE
  control Button "R&estrict" 226 8,180,60,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "Ca&scade" 227 72,180,60,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "OK" 1 132,194,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 186,194,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 240,194,52,14 style=WS_VISIBLE|WS_TABSTOP
end

# The report designer's groups and aggregates: the tab strip (200) over the
# groups (2024) and aggregates (2025) pages, which move down under it.
dialog 1320 0,0,300,164 style=WS_CHILD|DS_CONTROL font=8,"MS Shell Dlg"
  control SysTabControl32 "" 200 2,2,296,138 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 132,144,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 186,144,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 242,144,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# A report viewer's parameters: the list of names and values (200) with
# Add, Edit and Delete (201 to 203).
dialog 1242 0,0,250,140 caption="Report Parameters" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysListView32 "" 200 6,6,180,110 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LVS_REPORT|LVS_SINGLESEL|LVS_SHOWSELALWAYS
  control Button "&Add..." 201 194,6,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Edit..." 202 194,24,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Delete" 203 194,42,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 82,122,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 138,122,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 194,122,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# One parameter: its name (200) and its value as an expression (201).
dialog 1251 0,0,220,76 caption="Parameter" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Name:" -1 6,8,40,8 style=WS_VISIBLE
  control Edit "" 200 50,6,164,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Static "&Value:" -1 6,26,40,8 style=WS_VISIBLE
  control Edit "" 201 50,24,164,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 52,56,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 108,56,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 164,56,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# Names and values (a table's constraints): the list (200) with Add, Edit
# and Delete (205 to 207).
dialog 1243 0,0,250,140 caption="Names and Values" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control SysListView32 "" 200 6,6,180,110 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LVS_REPORT|LVS_SINGLESEL|LVS_SHOWSELALWAYS
  control Button "&Add..." 205 194,6,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Edit..." 206 194,24,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Delete" 207 194,42,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "OK" 1 82,122,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 138,122,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 194,122,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# One name and value: the name typed (200) or picked (201), the value (202).
dialog 1250 0,0,220,76 caption="Name and Value" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "&Name:" -1 6,8,40,8 style=WS_VISIBLE
  control Edit "" 200 50,6,164,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control ComboBox "" 201 50,6,164,100 style=WS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|CBS_AUTOHSCROLL
  control Static "&Value:" -1 6,26,40,8 style=WS_VISIBLE
  control Edit "" 202 50,24,164,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "OK" 1 52,56,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 108,56,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 164,56,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# Linking an event to a method: the form and its controls (200), the
# events of the one selected with their glyphs (201), the caption text (203).
dialog 1101 0,0,240,150 caption="Link Event" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 203 6,4,228,8 style=WS_VISIBLE
  control Static "&Object:" -1 6,16,110,8 style=WS_VISIBLE
  control ListBox "" 200 6,26,110,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control Static "&Event:" -1 124,16,110,8 style=WS_VISIBLE
  control ListBox "" 201 124,26,110,100 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS
  control Button "OK" 1 72,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 128,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 184,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end

# Unlinking events from a method: the linked events (201, several may be
# chosen), the caption text (203).
dialog 1102 0,0,180,150 caption="Unlink Events" style=WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME font=8,"MS Shell Dlg"
  control Static "" 203 6,4,168,8 style=WS_VISIBLE
  control ListBox "" 201 6,16,168,108 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_EXTENDEDSEL
  control Button "OK" 1 12,130,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 68,130,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 9 124,130,50,14 style=WS_VISIBLE|WS_TABSTOP
end
