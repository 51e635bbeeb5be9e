# cmake -DCMARK=cmark-gfm -DIN=seite.md -DOUT=seite.html -DVORLAGE=seite.html.in -P HandbuchSeite.cmake:
# one manual page, its first heading as the title.
execute_process(COMMAND ${CMARK} --extension table --extension autolink ${IN}
                OUTPUT_VARIABLE INHALT RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmark-gfm ${IN}: ${err}")
endif()
file(STRINGS ${IN} erste REGEX "^# " LIMIT_COUNT 1)
string(REGEX REPLACE "^# +" "" TITEL "${erste}")
string(REPLACE "`" "" TITEL "${TITEL}")
configure_file(${VORLAGE} ${OUT} @ONLY)
