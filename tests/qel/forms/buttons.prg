* Push buttons, check boxes and radio buttons on a form: default texts,
* radio groups by position and by name, clicks and their events, the
* default button, and a check box bound to a logical field.
f = NEW Form("Buttons")
f.metric = 6
f.move(0, 0, 400, 300)
p = NEW PushButton(f)
c = NEW CheckBox(f)
ok = NEW PushButton(f, "okay")
? p.text, c.text, ok.text, p.className, c.className
c.move(150, 0)
ok.move(300, 0)
* Three radio buttons in a row form one group, opened by the first.
r1 = NEW RadioButton(f)
r2 = NEW RadioButton(f)
r3 = NEW RadioButton(f)
? r1.value, r1.group, r2.value, r2.group, r3.value
r1.move(0, 40)
r2.move(0, 70)
r3.move(0, 100)
g = NEW Form()
* On a form that stays closed: a check box ends a run; a radio button on another page does not.
x = NEW CheckBox(g)
s1 = NEW RadioButton(g)
w = NEW CheckBox(g)
s2 = NEW RadioButton(g)
? r3.value, s1.value, s1.group, s2.value, s2.group
z = NEW CheckBox(g)
t1 = NEW RadioButton(g)
t2 = NEW RadioButton(g)
t2.pageno = 2
t3 = NEW RadioButton(g)
? t1.value, t2.value, t3.value
t3.value = .T.
? t1.value, t2.value, t3.value
* A group by name, whatever the positions.
n1 = NEW RadioButton(g)
n1.groupName = "colour"
y = NEW CheckBox(g)
n2 = NEW RadioButton(g)
n2.groupName = "colour"
n1.value = .T.
n2.value = .T.
? n1.value, n2.value
* Colours: a push button starts with the button colours and keeps them
* when a text is refused.
? p.colorNormal, c.colorNormal
p.colorNormal = "W+/B"
TRY
   p.colorNormal = "zzz"
CATCH (Exception e)
   ? e.code
ENDTRY
? p.colorNormal
* The default button: setting it on a second clears the first.
p.default = .T.
ok.default = .T.
? p.default, ok.default
p.onClick = {; ? "clicked", this.text}
f.onSelection = {|id|; ? "selection", id}
c.onChange = {; ? "box changed", this.value}
f.onChange = {; ? "form changed"}
r1.onChange = {; ? "r1 changed", this.value}
r3.onChange = {; ? "r3 changed", this.value}
f.open()
? r1.value, r3.value
done = TESTUI("click", p)
done = TESTUI("click", c)
? c.value
done = TESTUI("click", r3)
? r1.value, r3.value
c.value = .F.
? c.value
* A push button's value is its pressed state; its text is the display
* text of any value.
p.value = .T.
? p.value
p.value = .F.
p.text = 42
? p.value, "[" + p.text + "]"
f.close()
