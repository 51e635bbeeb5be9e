# cmake -DFILES="a;b" -P CheckNoQt.cmake: fails when one of the binaries loads
# Qt or the Qt platform layer, directly or through its libraries (ldd).
foreach(f ${FILES})
  execute_process(COMMAND ldd ${f} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ldd ${f} failed")
  endif()
  if(out MATCHES "libQt[0-9]|libfpplatform")
    message(FATAL_ERROR "${f} loads Qt:\n${out}")
  endif()
endforeach()
