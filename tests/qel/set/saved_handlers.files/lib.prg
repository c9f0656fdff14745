FUNCTION libf
RETURN "libf"
