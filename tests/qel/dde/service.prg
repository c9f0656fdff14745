* One program serves a topic of the service and talks to it as a client.
? _app.ddeServiceName
PUBLIC t, l, answer
answer = 42
t = NEW DDETopic("sheet")
t.onPeek = {|item| answer}
t.onPoke = {|item, value| Say("poked " + item + " " + IIF(LEN(value) > 20, LTRIM(STR(LEN(value))), value))}
t.onExecute = {|cmd| Say("executed " + cmd)}
t.onAdvise = {|item| Say("advised " + item)}
t.onUnadvise = {|item| Say("unadvised " + item)}
? t.topic
l = NEW DDELink()
? l.initiate("TAZRA", "sheet"), l.server, l.topic, l.TimeOut
? "[" + l.peek("A1") + "]"
answer = ""
? "[" + l.peek("A1") + "]"
answer = "text"
? "[" + l.peek("A1") + "]"
? l.poke("A1", "x")
? l.execute("run")
l.onNewValue = {|item, value| Say("new value " + item + " " + value)}
? l.advise("A1")
answer = 7
? t.notify("A1")
? l.unadvise("A1")
? l.poke("big", REPLICATE("y", 40000))
* The System topic.
s = NEW DDELink()
? s.initiate("tazra", "System")
? Tabs(s.peek("Topics"))
? Tabs(s.peek("sysitems"))
? s.peek("Status"), s.peek("Formats"), "[" + s.peek("other") + "]"
* Another service is not there: the answer comes at once.
o = NEW DDELink()
t0 = SECONDS()
? o.initiate("OTHER", "sheet"), SECONDS() - t0 < 0.5
* A link without a conversation answers without a transaction.
? "[" + o.peek("A1") + "]", o.poke("A1", "v"), o.execute("c"), o.advise("A1"), o.unadvise("A1")
* Topics made on demand.
_app.onInitiate = {|name| IIF(name == "made", NEW DDETopic(name), .F.)}
m = NEW DDELink()
? m.initiate("TAZRA", "made"), m.initiate("TAZRA", "refused")
? l.terminate(), "[" + l.server + "]", "[" + l.topic + "]", l.reconnect()

FUNCTION Say(text)
  ? text
RETURN .T.

FUNCTION Tabs(text)
  LOCAL out, i
  out = ""
  FOR i = 1 TO LEN(text)
    out = out + IIF(SUBSTR(text, i, 1) == CHR(9), "|", SUBSTR(text, i, 1))
  NEXT
RETURN out
