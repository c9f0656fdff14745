# Runs one damaged compiled file alone in a fresh folder (no source beside it)
# and checks that it ends with a run-time or load error: exit status 1, a
# message on standard error, no sanitizer report.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PRO} DESTINATION ${WORK})
get_filename_component(file ${PRO} NAME)
execute_process(COMMAND ${VORN} ${file}
                WORKING_DIRECTORY ${WORK}
                OUTPUT_QUIET ERROR_VARIABLE errors
                RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc STREQUAL "1")
  message(FATAL_ERROR "exit ${rc}, expected 1\n${errors}")
endif()
if(NOT errors MATCHES "error [0-9]+")
  message(FATAL_ERROR "no error message:\n${errors}")
endif()
if(errors MATCHES "Sanitizer|runtime error:")
  message(FATAL_ERROR "sanitizer report:\n${errors}")
endif()
