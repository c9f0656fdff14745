* TYPE() compiles its text as it runs, without the names the routine
* declared: a parameter in the routine's parentheses and a LOCAL are not
* seen, also from a code block (the text means the memory variable of that
* spelling, here the caller's, or nothing); a PARAMETERS name and a code
* block's parameter are private variables and are seen.
? inparens(5), locals(5), privates(5)
n = "caller"
? inparens(5), TYPE('n'), n

FUNCTION inparens(n)
   LOCAL b
   b = {|| TYPE('n')}
RETURN TYPE('n') + b() + TYPE('m->n') + STR(n, 2)

FUNCTION locals(p)
   LOCAL k
   k = p
RETURN TYPE('k') + TYPE('p') + {|x| TYPE('x')}(1)

FUNCTION privates
   PARAMETERS n
   LOCAL b
   b = {|| TYPE('n')}
RETURN TYPE('n') + b()
