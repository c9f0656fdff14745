? "no class here"
