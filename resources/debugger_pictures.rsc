# The debugger's pictures, the same in each of its language libraries
# (drawn by scripts/make_debugger_marks.py and make_debugger_pictures.py).
# Bitmaps: tree and list pictures (400, 501, 1090), the About picture
# (1003, purple transparent) and its small logo (1002), the tool bar's
# buttons (2001, 2002), the source view's margin marks (3150 breakpoint,
# 3151 current line, 3152 both), small glyphs (26567, 30994-30996) and the
# standard tool bar's pictures (8001, drawn by make_bar_bitmaps.py).
bitmap 400 bitmaps/debugger/400.bmp
bitmap 501 bitmaps/debugger/501.bmp
bitmap 1002 bitmaps/debugger/1002.bmp
bitmap 1003 bitmaps/debugger/1003.bmp
bitmap 1090 bitmaps/debugger/1090.bmp
bitmap 2001 bitmaps/debugger/2001.bmp
bitmap 2002 bitmaps/debugger/2002.bmp
bitmap 3150 bitmaps/debugger/3150.bmp
bitmap 3151 bitmaps/debugger/3151.bmp
bitmap 3152 bitmaps/debugger/3152.bmp
bitmap 26567 bitmaps/debugger/26567.bmp
bitmap 30994 bitmaps/debugger/30994.bmp
bitmap 30995 bitmaps/debugger/30995.bmp
bitmap 30996 bitmaps/debugger/30996.bmp
bitmap 8001 bitmaps/debugger/8001.bmp

# The cursors.
cursor 201 icons/debugger/201.cur
cursor 30977 icons/debugger/30977.cur
cursor 30979 icons/debugger/30979.cur
cursor 30980 icons/debugger/30980.cur
cursor 30981 icons/debugger/30981.cur
cursor 30982 icons/debugger/30982.cur
cursor 30983 icons/debugger/30983.cur
cursor 30984 icons/debugger/30984.cur
cursor 30985 icons/debugger/30985.cur
cursor 30986 icons/debugger/30986.cur
cursor 30987 icons/debugger/30987.cur
cursor 30988 icons/debugger/30988.cur

# The windows' icons: the frame (2001), then watch, breakpoints, call
# stack and trace.
icon 2001 icons/debugger/2001.ico
icon 2002 icons/debugger/2002.ico
icon 2003 icons/debugger/2003.ico
icon 2004 icons/debugger/2004.ico
icon 2005 icons/debugger/2005.ico
