* One transaction is awaited in the whole program: a peek that a handler
* starts while another link's peek waits is refused at once with an empty
* text, and the waiting peek still gets its answer.
PUBLIC t, l, inner
t = NEW DDETopic("sheet")
t.onPeek = {|item| Inner(item)}
l = NEW DDELink()
? l.initiate("TAZRA", "sheet")
inner = NEW DDELink()
? inner.initiate("TAZRA", "sheet")
? l.peek("A1")
* A topic made under a name that another topic has: the later one answers,
* and destroying either leaves the name unserved.
t2 = NEW DDETopic("SHEET")
t2.onPeek = {|item| "second"}
? l.peek("A1")
t2 = .F.
? "[" + l.peek("A1") + "]"

FUNCTION Inner(item)
  LOCAL answer, t0
  IF item == "A1"
    t0 = SECONDS()
    answer = inner.peek("B1")
    ? "inner peek [" + answer + "]", SECONDS() - t0 < 0.5
  ENDIF
RETURN "first"
