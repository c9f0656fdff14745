* A long chain of objects each holding the next, of Arrays and of
* AssocArrays, and a ring of objects, go when their last reference goes, one
* after another; the objects that still hold the chain keep it whole.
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
a = NEW Array(1)
cur = a
FOR i = 1 TO 100000
  b = NEW Array(1)
  cur[1] = b
  cur = b
NEXT
RELEASE cur, b
a = NULL
? "arrays freed"
d = NEW AssocArray()
cur = d
FOR i = 1 TO 100000
  b = NEW AssocArray()
  cur["next"] = b
  cur = b
NEXT
RELEASE cur, b
d = NULL
? "maps freed"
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
