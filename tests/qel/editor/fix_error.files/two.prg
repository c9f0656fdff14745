? "two runs"
y = nothere
? "two ends"
