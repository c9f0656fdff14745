* The same refusal when the program file is compiled: nothing runs.
? "start"
n = 1
b = {|| n := 5}
? b(), n
