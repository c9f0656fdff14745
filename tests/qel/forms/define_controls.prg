* A form written as the designer writes it: a class of Form whose
* constructor makes its controls and menus with DEFINE (the parent and the
* name passed as NEW would pass them, then the PROPERTY list), its handlers
* reaching the form through this.form and form. A twin built with NEW and plain
* assignments matches it property for property.
d = NEW CustomerForm()
n = NEW Form()
n.pushbutton1Count = 0
n.text = "Customers"
n.height = 14
n.width = 50
x = NEW Text(n, "TEXT1")
n.text1 = x
x.text = "&Name"
x.top = 1
x.left = 1
x = NEW TextLabel(n, "LABEL1")
n.label1 = x
x.text = "City"
x.top = 3
x.fontBold = .T.
x.fontSize = 14
x = NEW EntryField(n, "ENTRYFIELD1")
n.entryfield1 = x
x.value = "Smith"
x.picture = "!XXXXXXXX"
x.top = 1
x.left = 10
x.width = 20
x = NEW CheckBox(n, "CHECKBOX1")
n.checkbox1 = x
x.text = "Active"
x.value = .T.
x.top = 5
x = NEW RadioButton(n, "RADIOBUTTON1")
n.radiobutton1 = x
x.text = "Cash"
x.group = .T.
x.top = 7
x = NEW RadioButton(n, "RADIOBUTTON2")
n.radiobutton2 = x
x.text = "Card"
x.top = 8
x = NEW Line(n, "LINE1")
n.line1 = x
x.left = 1
x.right = 40
x.top = 9.5
x.bottom = 9.5
x = NEW Container(n, "CONTAINER1")
n.container1 = x
x.top = 10
x.width = 20
x.height = 3
c = x
x = NEW PushButton(c, "PUSHBUTTON1")
c.pushbutton1 = x
x.text = "Inside"
x = NEW Editor(n, "EDITOR1")
n.editor1 = x
x.value = "a memo"
x.left = 25
x.top = 3
x.width = 20
x.height = 5
x = NEW PushButton(n, "PUSHBUTTON2")
n.pushbutton2 = x
x.text = "&Save"
x.top = 12
x.onClick = {; form.text = "saved"}
x = NEW MenuBar(n, "ROOT")
x = NEW Menu(x, "FILE")
x.text = "&File"

props = "className,name,text,top,left,width,height,value,picture,visible,enabled,tabStop,group,colorNormal,right,bottom,border,"
props = props + "fontName,fontSize,fontBold,fontItalic"
CompareTree(d, n, "form", props)
CompareTree(d.root, n.root, "root", "className,name")
CompareTree(d.root.file, n.root.file, "root.file", "className,name,text,enabled,checked")
* The handlers written with this. and this.form. run.
d.pushbutton2.onClick()
? d.text, d.pushbutton1Count
d.container1.pushbutton1.onClick()
? d.pushbutton1Count, d.entryfield1.value
* A control made a second time under the same name with REDEFINE keeps
* being the one the form has; a misspelt property stops the statement
* with what an assignment gives.
REDEFINE EntryField entryfield1 OF d PROPERTY value "Jones"
? d.entryfield1.value
TRY
   DEFINE EntryField ef2 OF d PROPERTY valeu 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   DEFINE PushButton pb OF d PROPERTY top "high"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   DEFINE Timer t1 OF d
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
d.release()
n.release()

PROCEDURE CompareTree(x, y, path, props)
   * A macro sees private variables only.
   PRIVATE a, b, rest, p, k, av, bv, same, c, bk
   a = x
   b = y
   rest = props
   same = 0
   DO WHILE LEN(rest) > 0
      k = AT(",", rest)
      p = IIF(k = 0, rest, LEFT(rest, k - 1))
      rest = IIF(k = 0, "", SUBSTR(rest, k + 1))
      TRY
         av = a.&p
      CATCH (Exception e)
         av = "error " + LTRIM(STR(e.code))
      ENDTRY
      TRY
         bv = b.&p
      CATCH (Exception e)
         bv = "error " + LTRIM(STR(e.code))
      ENDTRY
      IF TYPE("av") == TYPE("bv") .AND. av == bv
         same = same + 1
      ELSE
         ? path + "." + p, av, bv
      ENDIF
   ENDDO
   ? path, a.className, same
   IF .NOT. TYPE("a.first") == "O"
      RETURN
   ENDIF
   c = a.first
   DO WHILE TYPE("c") == "O" .AND. .NOT. EMPTY(c)
      k = c.name
      bk = b.&k
      CompareTree(c, bk, path + "." + LOWER(k), props)
      c = c.before
      IF c == a.first
         EXIT
      ENDIF
   ENDDO
RETURN

CLASS CustomerForm OF FORM
   this.text = "Customers"
   this.height = 14
   this.width = 50
   this.pushbutton1Count = 0
   DEFINE TEXT text1 OF this PROPERTY text "&Name", top 1, left 1
   DEFINE TEXTLABEL label1 OF this PROPERTY text "City", top 3, fontBold .T., fontSize 14
   DEFINE ENTRYFIELD entryfield1 OF this PROPERTY value "Smith", ;
      picture "!XXXXXXXX", top 1, left 10, width 20
   DEFINE CHECKBOX checkbox1 OF this PROPERTY text "Active", value .T., top 5
   DEFINE RADIOBUTTON radiobutton1 OF this PROPERTY text "Cash", group .T., top 7
   DEFINE RADIOBUTTON radiobutton2 OF this PROPERTY text "Card", top 8
   DEFINE LINE line1 OF this PROPERTY left 1, right 40, top 9.5, bottom 9.5
   DEFINE CONTAINER container1 OF this PROPERTY top 10, width 20, height 3
   DEFINE PUSHBUTTON pushbutton1 OF this.container1 PROPERTY text "Inside", ;
      onClick CLASS::Inside_onClick
   DEFINE EDITOR editor1 OF this PROPERTY value "a memo", left 25, top 3, width 20, height 5
   DEFINE PUSHBUTTON pushbutton2 OF this PROPERTY text "&Save", top 12, ;
      onClick {; form.text = "saved"}
   DEFINE MENUBAR root OF this
   DEFINE MENU file OF this.root PROPERTY text "&File"

   PROCEDURE Inside_onClick
      this.form.pushbutton1Count = this.form.pushbutton1Count + 1
      form.entryfield1.value = "Clicked"
   RETURN
ENDCLASS
