* Objects that hold each other: a plain object holding itself, two objects
* holding each other, an Array holding an object that holds the Array, and a
* Qel class object whose member holds it. They work while the program runs
* and are freed when the run ends (the sanitizer build reports any that stay).
o = NEW Object()
o.me = o
o.n = 1
? o.me.me.n
a = NEW Object()
b = NEW Object()
a.other = b
b.other = a
b.name = "b"
? a.other.other.other.name
arr = NEW Array(2)
arr[1] = NEW Object()
arr[1].owner = arr
? arr[1].owner[1].owner.size
n = NEW Node()
? n.self.self.label
? "done"

CLASS Node
  this.label = "node"
  this.self = this
ENDCLASS
