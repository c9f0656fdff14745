PROCEDURE speak
? "the old text"
