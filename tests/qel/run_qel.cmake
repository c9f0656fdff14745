# Runs one Qel program in a fresh work folder (with the files of NAME.files/
# when there is such a folder) and checks it whole: its output against the
# .out file beside it, byte for byte, its standard error against NAME.err
# (none: it writes nothing there) and its exit status against NAME.rc (none:
# it ends with 0). NAME.odbc.ini, when there is one, holds its ODBC data
# sources.
get_filename_component(dir ${PRG} DIRECTORY)
get_filename_component(base ${PRG} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PRG} DESTINATION ${WORK})
# Files the program works on lie in NAME.files/ beside it.
if(IS_DIRECTORY ${dir}/${base}.files)
  file(COPY ${dir}/${base}.files/ DESTINATION ${WORK})
  # The copies are today's files, whenever the tree was checked out (a
  # listing shows their dates).
  file(GLOB_RECURSE copied ${WORK}/*)
  if(copied)
    file(TOUCH ${copied})
  endif()
endif()
# The programs under extern/ call the tests' outside library, copied into
# the work folder.
if(dir MATCHES "/extern$")
  file(COPY ${TESTEXTERN} DESTINATION ${WORK})
endif()
# The settings file the program writes stays in the work folder too.
set(ENV{XDG_CONFIG_HOME} ${WORK}/.config)
# NAME.reg holds the machine registry the program sees (the classes it may
# create): <testauto> stands for the tests' automation server library,
# <vornprj> for the project manager control's, <work> for the work folder,
# <vorndir> for the folder of the program (its language library).
if(EXISTS ${dir}/${base}.reg)
  file(READ ${dir}/${base}.reg registry)
  string(REPLACE "<testauto>" "${TESTAUTO}" registry "${registry}")
  string(REPLACE "<vornprj>" "${VORNPRJ}" registry "${registry}")
  string(REPLACE "<work>" "${WORK}" registry "${registry}")
  file(WRITE ${WORK}/.config/vorn/machine.reg "${registry}")
endif()
# NAME.ini is the program's VORN.INI, <work> standing for the work folder.
if(EXISTS ${dir}/${base}.ini)
  file(READ ${dir}/${base}.ini settings)
  string(REPLACE "<work>" "${WORK}" settings "${settings}")
  file(WRITE ${WORK}/VORN.INI "${settings}")
endif()
# NAME.odbc.ini is the program's ODBC data-source file, <work> standing for
# the work folder; the driver manager then reads no file outside the folder.
# With ODBC_DRIVER=postgresql the program runs on the private server the
# suite started (PG_SERVER, its folder): each data source becomes a fresh
# database of its own on that server, reached through the server's ODBC
# driver; NAME.postgresql.files/ lays the server's own statements over the
# work folder, and NAME.postgresql.out holds the output where the server's
# answer really differs. Without the server the test says it is skipped.
set(expected_out ${dir}/${base}.out)
if(ODBC_DRIVER STREQUAL "postgresql")
  if(NOT EXISTS ${PG_SERVER}/server.info)
    message("SKIPPED: no database server (the packages postgresql and odbc-postgresql)")
    return()
  endif()
  file(STRINGS ${PG_SERVER}/server.info server_lines)
  foreach(line ${server_lines})
    if(line MATCHES "^port (.*)$")
      set(pg_port ${CMAKE_MATCH_1})
    elseif(line MATCHES "^bin (.*)$")
      set(pg_bin ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(IS_DIRECTORY ${dir}/${base}.postgresql.files)
    file(COPY ${dir}/${base}.postgresql.files/ DESTINATION ${WORK})
  endif()
  if(EXISTS ${dir}/${base}.postgresql.out)
    set(expected_out ${dir}/${base}.postgresql.out)
  endif()
  file(STRINGS ${dir}/${base}.odbc.ini ini_lines)
  set(sources "")
  foreach(line ${ini_lines})
    if(line MATCHES "^Driver=")
      string(APPEND sources "Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n"
             "Servername=127.0.0.1\nPort=${pg_port}\nUsername=postgres\nBoolsAsChar=0\n")
    elseif(line MATCHES "^Database=<work>/([A-Za-z0-9_]+)")
      string(TOLOWER "vq_${base}_${CMAKE_MATCH_1}" database)
      execute_process(COMMAND ${pg_bin}/psql -h 127.0.0.1 -p ${pg_port} -U postgres -d postgres -q -X
                              -c "DROP DATABASE IF EXISTS ${database}" -c "CREATE DATABASE ${database}"
                      RESULT_VARIABLE made OUTPUT_QUIET ERROR_VARIABLE made_errors)
      if(NOT made EQUAL 0)
        message(FATAL_ERROR "the server made no database ${database}: ${made_errors}")
      endif()
      string(APPEND sources "Database=${database}\n")
    else()
      string(APPEND sources "${line}\n")
    endif()
  endforeach()
  file(WRITE ${WORK}/odbc.ini "${sources}")
  file(WRITE ${WORK}/odbcinst.ini "")
  set(ENV{ODBCINI} ${WORK}/odbc.ini)
  set(ENV{ODBCSYSINI} ${WORK})
elseif(EXISTS ${dir}/${base}.odbc.ini)
  file(READ ${dir}/${base}.odbc.ini sources)
  string(REPLACE "<work>" "${WORK}" sources "${sources}")
  file(WRITE ${WORK}/odbc.ini "${sources}")
  file(WRITE ${WORK}/odbcinst.ini "")
  set(ENV{ODBCINI} ${WORK}/odbc.ini)
  set(ENV{ODBCSYSINI} ${WORK})
endif()
# NAME.args holds switches the program is started with (one line).
set(switches "")
if(EXISTS ${dir}/${base}.args)
  file(STRINGS ${dir}/${base}.args switches LIMIT_COUNT 1)
  separate_arguments(switches UNIX_COMMAND "${switches}")
endif()
# A program that starts further clients of its own (RUN) finds the program
# and the server script here.
set(ENV{VORN_TEST_PROGRAM} ${VORN})
set(ENV{VORN_TEST_SERVER_SCRIPT} ${CMAKE_CURRENT_LIST_DIR}/postgres_server.sh)
execute_process(COMMAND ${VORN} ${switches} ${base}.prg
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors
                RESULT_VARIABLE rc TIMEOUT 60)
# A server a program started for itself is stopped whatever became of it.
file(GLOB own_servers ${WORK}/*/server.info)
foreach(info ${own_servers})
  get_filename_component(own ${info} DIRECTORY)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/postgres_server.sh stop ${own} OUTPUT_QUIET ERROR_QUIET)
endforeach()
# A program ends with an exit code; a signal or the time limit is a failure
# whatever it printed before.
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the program did not end (${rc})\n--- output\n${actual}\n--- stderr\n${errors}\n")
endif()
# Paths of the work folder (table names as the engine resolved them, and
# the folder dialog's lower-case form) read as <work>; today's date (a table's last update written by the run, in the
# default MM/DD/YY form) as <today>, so that the expected texts hold on any
# day; the drive's free and total space that a folder listing ends with as
# <free> and <size>, whatever the machine's disk holds. Standard error reads
# the same way as the output.
string(TIMESTAMP today "%m/%d/%y")
# The folder dialog shows the work folder in the system's lower-case form.
string(REPLACE "/" "\\" work_windows "c:${WORK}")
string(TOLOWER "${work_windows}" work_windows)
# Messages name it as the machine's drive C: holds it.
string(REPLACE "/" "\\" work_drive "C:${WORK}")
foreach(stream actual errors)
  string(REPLACE "${work_drive}" "<work>" ${stream} "${${stream}}")
  string(REPLACE "${WORK}" "<work>" ${stream} "${${stream}}")
  string(REPLACE "${work_windows}" "<work>" ${stream} "${${stream}}")
  string(REPLACE "${today}" "<today>" ${stream} "${${stream}}")
  string(REGEX REPLACE "[0-9,]+ bytes remaining on drive" "<free> bytes remaining on drive" ${stream} "${${stream}}")
  string(REGEX REPLACE "[0-9,]+ bytes total on drive" "<size> bytes total on drive" ${stream} "${${stream}}")
endforeach()
# When a check fails, what the program wrote and how it ended stay in the
# work folder, for a diff with the expected files.
macro(keep_actual)
  file(WRITE ${WORK}/actual.out "${actual}")
  file(WRITE ${WORK}/actual.err "${errors}")
  file(WRITE ${WORK}/actual.rc "${rc}\n")
endmacro()
set(expected_rc 0)
if(EXISTS ${dir}/${base}.rc)
  file(STRINGS ${dir}/${base}.rc expected_rc LIMIT_COUNT 1)
endif()
set(expected_errors "")
if(EXISTS ${dir}/${base}.err)
  file(READ ${dir}/${base}.err expected_errors)
endif()
file(READ ${expected_out} expected)
if(NOT rc EQUAL expected_rc)
  keep_actual()
  message(FATAL_ERROR "the program ended with ${rc}, not ${expected_rc}\n--- output\n${actual}\n--- stderr\n${errors}\n")
endif()
if(NOT errors STREQUAL expected_errors)
  keep_actual()
  message(FATAL_ERROR "messages differ (exit ${rc})\n--- expected\n${expected_errors}\n--- actual\n${errors}\n"
          "diff: diff ${dir}/${base}.err ${WORK}/actual.err")
endif()
if(NOT actual STREQUAL expected)
  keep_actual()
  message(FATAL_ERROR "output differs (exit ${rc})\n--- expected\n${expected}\n--- actual\n${actual}\n--- stderr\n${errors}\n"
          "diff: diff ${expected_out} ${WORK}/actual.out")
endif()
# A program that writes files has a NAME.check.py beside it: an outside
# reader (/usr/bin/python3 with dbfread) checks them in the work folder.
if(EXISTS ${dir}/${base}.check.py)
  execute_process(COMMAND /usr/bin/python3 ${dir}/${base}.check.py
                  WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE check_out ERROR_VARIABLE check_err
                  RESULT_VARIABLE check_rc TIMEOUT 60)
  if(NOT check_rc EQUAL 0)
    message(FATAL_ERROR "the file check failed (${check_rc})\n${check_out}${check_err}")
  endif()
endif()
