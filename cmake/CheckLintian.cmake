# cmake -DBIN=build -DWORK=dir -P CheckLintian.cmake: builds the Debian package
# with cpack and checks it with lintian: no error may remain (the warnings that
# remain are listed with their reasons in the README).
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message("SKIP: lintian is not installed (Debian package lintian)")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR cpack -G DEB -B ${WORK} --config ${BIN}/CPackConfig.cmake
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(GLOB debs ${WORK}/*.deb)
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND ${LINTIAN} --fail-on error --tag-display-limit 0 ${deb}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian found errors in the package:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
