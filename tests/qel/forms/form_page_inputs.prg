* The input controls on a saved HTML page: a PushButton without onClick is
* the submit button and one with a handler a script button that runs it (a
* block handler is its own script); a CheckBox and
* a RadioButton carry their checked state, caption and group (a character
* reference in a caption stays one, any other ampersand is escaped); an
* EntryField is a text input holding its value as its picture shows it
* (quotes, ampersands and angle brackets kept as data), and a disabled one
* is its text, which stays data too, never markup. preRender runs before
* the form is rendered, so what it changes is on the page.
f = NEW Form("Inputs")
f.metric = 6
f.ok = NEW PushButton(f)
f.ok.text = "&OK"
f.ok.move(0, 0, 60, 20)
f.run = NEW PushButton(f)
f.run.text = "Run"
f.run.onClick = {; ? "run"}
f.run.move(70, 0, 60, 20)
f.paid = NEW CheckBox(f)
f.paid.text = "&Paid&&nbsp;&&&& due"
f.paid.value = .T.
f.paid.move(0, 30, 60, 20)
f.cash = NEW RadioButton(f)
f.cash.text = "Cash"
f.cash.groupName = "PAY"
f.cash.move(70, 30, 60, 20)
f.name = NEW EntryField(f)
f.name.value = [Ann "A&B" <x>]
f.name.move(0, 60, 130, 20)
f.amount = NEW EntryField(f)
f.amount.value = 12.5
f.amount.picture = "999.99"
f.amount.enabled = .F.
f.amount.move(0, 90, 130, 20)
f.note = NEW EntryField(f)
f.note.value = [<b>x</b> & "q"]
f.note.enabled = .F.
f.note.move(0, 120, 130, 20)
f.preRender = {; ? "preRender", This.name.value; This.run.text = "Run all"}
f.open()
? TESTUI("command", f, 2022)
h = FOPEN("inputs.htm")
DO WHILE .NOT. FEOF(h)
   ? FGETS(h)
ENDDO
FCLOSE(h)
ERASE inputs.htm
f.close()
