* Loading menu files: the tree follows the element arrays the constructor
* leaves, a menu bar drops a top-level separator, a file that is no menu
* or whose constructor fails opens nothing, and a file that cannot be
* loaded opens as an empty design under its name.
SET DESIGN ON
TryMenu("reparent.mnu")
TryMenu("topsep.mnu")
TryMenu("notmenu.mnu")
TryMenu("raises.mnu")
TryMenu("broken.mnu")

PROCEDURE TryMenu(name)
   LOCAL s, i, line
   TRY
      MODIFY MENU (name)
      ? name + ":", TESTUI("caption")
      s = TESTUI("menusource")
      DO WHILE LEN(s) > 0
         i = AT(CHR(13) + CHR(10), s)
         IF i = 0
            i = LEN(s) + 1
         ENDIF
         line = LEFT(s, i - 1)
         s = IIF(i + 2 > LEN(s), "", SUBSTR(s, i + 2))
         IF "text =" $ line .OR. "separator = true" $ line
            ? line
         ENDIF
      ENDDO
      TESTUI("command", 2020)
   CATCH (Exception e)
      ? name + ":", e.code, e.message, TESTUI("caption") == ""
   ENDTRY
   RETURN
