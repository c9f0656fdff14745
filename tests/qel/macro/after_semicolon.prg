* A statement after ";" is lexed and compiled as a line of its own: a
* macro that opens it names its target or is its whole text, and a code
* block's macro is substituted when the block is made.
vn = "zqt" ; &vn = 77
? zqt, vn
zcmd = "zqw = 5" ; &zcmd
? zqw
x = 1 ; &vn = 78 ; &zcmd ; zqw = zqw + 1
? x, zqt, zqw
zex = "1" ; blk = {|| &zex} ; zex = "2" ; ? blk()
* A macro statement that is not a whole statement after ";" still fails
* as it does on a line of its own, and what came before it on the line ran.
zbad = "? 1 2"
TRY
   y = 3 ; &zbad
CATCH (Exception e)
   ? "bad:", e.code, y
ENDTRY
* Bracket strings build their macro pieces at run time, like quoted ones.
sfx = "ab"
? [z&sfx], "z&sfx", 'z&sfx'
? [z&sfx.q], [&sfx], [a &sfx b], [&nosuch x], [plain & text]
n = 5
? [&n]
close = "x]y"
TRY
   ? [a&close]
CATCH (Exception e)
   ? "bracket:", e.code
ENDTRY
