? "started"
