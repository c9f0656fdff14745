* A modal form's subforms close with it and hear their close events: when
* its run ends from a timer, and when it is closed while it opens.
PUBLIC f, s, t
f = NEW Form("Host")
f.mdi = .F.
f.menuFile = "bar"
f.onClose = {; ? "host closes"}
s = NEW SubForm(f, "inner")
s.onClose = {; ? "inner closes"}
f.onOpen = {; ? "inner opens", s.open()}
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; f.close(5)}
t.enabled = .T.
? "timer", f.readModal(), s.hWnd
f.onOpen = {; ? "inner opens", s.open(); This.close()}
? "closed in onOpen", f.readModal(), s.hWnd
