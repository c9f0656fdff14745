* Without the application frame a form is made and its properties work,
* but opening it needs windows: 291, and a line that says how to get them.
f = NEW Form("Orders")
f.width = 20
? f.width, f.text
? f.open()
? "not reached"
