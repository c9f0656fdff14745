* Outside programs: RUN and ! wait for their command; RUN() answers its exit
* status (the direct form, not waited for, 0); the command's output comes in
* order with the program's.
RUN echo hi > r.txt
? FILE("r.txt")
! exit 3
? "after ! exit 3"
? RUN("exit 3"), RUN("true"), RUN("exit 3", .T.)
? RUN(.T., "true")
name = "r.txt"
RUN rm &name
? FILE("r.txt")
? "before"
RUN echo from the shell
? "after"
? RUN("no-such-program-here 2> /dev/null")
TRY
  ? RUN(5)
CATCH (Exception e)
  ? e.code
ENDTRY
