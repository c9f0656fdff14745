* nothing but a comment
? "no class here"
