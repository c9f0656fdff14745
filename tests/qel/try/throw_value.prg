* THROW needs an Exception object.
x = 5
THROW x
