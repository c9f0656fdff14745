? "old text"
