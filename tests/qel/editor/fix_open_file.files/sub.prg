? "sub runs"
x = nosuch + 1
? "sub ends", x
