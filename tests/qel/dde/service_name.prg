* The service answers under the name a program stores in ddeServiceName,
* and no longer under the old one.
PUBLIC t
t = NEW DDETopic("sheet")
t.onPeek = {|item| "seen"}
_app.ddeServiceName = "Mine"
? _app.ddeServiceName
a = NEW DDELink()
b = NEW DDELink()
? a.initiate("MINE", "sheet"), a.peek("A1"), b.initiate("TAZRA", "sheet")
_app.ddeServiceName = "TAZRA"
c = NEW DDELink()
? c.initiate("TAZRA", "sheet"), b.initiate("Mine", "sheet")
