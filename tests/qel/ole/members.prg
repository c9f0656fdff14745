* Properties and methods of an automation object: each call reaches its own
* member, also when another call of the same object runs inside its
* arguments; a member refused as a read but run as a method gives 0; a
* property whose name begins with "_" is read by name.
o = NEW OleAutoClient("Vorn.TestAuto")
o.Name = "abc"
? o.Name
? o.Add(2, 3)
? o.Add(o.Add(1, 1), 10)
? o.Zero()
? o._Hidden
o.name = 12
? o.NAME, LEN(o.Name)
? o.Color
o.Color = 0
? o.Color
? o.Self.Name
p = o.Self
p.Name = "via p"
? o.Name
