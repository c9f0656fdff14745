? "B here"
