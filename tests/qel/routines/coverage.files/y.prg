? "quitting"
QUIT
