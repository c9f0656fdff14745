* A table definition's constraints edited through the constraints row's
* builder, answered by answers.txt: Add proposes the next free number, OK
* writes the lines back; Cancel leaves them.
t = NEW TableDef()
t.constraints["Constraint1"] = "AGE > 0"
? TESTUI("inspector", t), TESTUI("expandall", .T.) > 0
? TESTUI("builder", "constraints"), t.constraints.count()
? t.constraints["Constraint1"], t.constraints["Constraint2"]
? TESTUI("builder", "constraints"), t.constraints.count()
