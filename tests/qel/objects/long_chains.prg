* A long chain of objects each holding the next, and a ring of them, go when
* their last reference goes, one after another; the objects that still hold
* the chain keep it whole.
head = NULL
FOR i = 1 TO 200000
  n = NEW Object()
  n.value = i
  n.next = head
  head = n
NEXT
n = head.next.next
head = NULL
? n.value, n.next.value
n = NULL
? "objects freed"
first = NEW Object()
head = first
FOR i = 1 TO 200000
  n = NEW Object()
  n.next = head
  head = n
NEXT
first.next = head
RELEASE first, n, head
? "ring left"
