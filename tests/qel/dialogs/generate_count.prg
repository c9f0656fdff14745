* GENERATE without a count asks for it in the number prompt: the number
* typed is how many records are made; a cancelled prompt makes none; a
* number outside 1 to the room left is refused and the prompt stays.
CREATE TABLE gen (id NUMERIC(3))
USE gen
GENERATE
? RECCOUNT()
GENERATE
? RECCOUNT()
GENERATE
? RECCOUNT()
USE
