* FORM (like THIS) is hidden in every routine a call enters and comes back
* unchanged when it returns, whether it was unbound or had a value; a value
* a routine gives it is the routine's own.
? TYPE('form')
DO setform
? TYPE('form')
form = 'outer'
DO setform
? TYPE('form'), form
RELEASE form
DO priv
? TYPE('form'), f2()
form = 3
? f2(), form
* PUBLIC of FORM inside a routine finds it hidden there.
DO pub
? "not reached"

PROCEDURE setform
? TYPE('form'), inner()
form = 'f'
? TYPE('form'), inner(), form
RETURN

FUNCTION inner
RETURN TYPE('form')

PROCEDURE priv
PRIVATE form
form = 1
RELEASE ALL
? TYPE('form')
form = 2
RETURN

FUNCTION f2
form = 9
RETURN TYPE('form') + inner()

PROCEDURE pub
PUBLIC form
