* Statements that compile to nothing draw warning 200 with their cause: after
* a RETURN or an ENDCLASS outside every block they cannot be reached; inside
* a routine named like a built-in function they belong to a routine nothing
* can call. DO reports them as COMPILE does. A compiled file whose last
* statements were skipped still ends as a compiled file must: the next run
* loads it.
DO dead
DO dead
COMPILE dead
DO dead
DO tail
DO tail
