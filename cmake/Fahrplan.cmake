# Shared helpers for the suite's CMake files.

# fahrplan_qt_free(target): the target must not link Qt; checked at configure time
# and by the test "qt_free_sources", which greps the target's folder for Qt headers.
function(fahrplan_qt_free target)
  set_property(GLOBAL APPEND PROPERTY FAHRPLAN_QT_FREE_TARGETS ${target})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# Fails the configure step when a Qt-free target links Qt, directly or through its libraries.
function(fahrplan_check_qt_free)
  get_property(targets GLOBAL PROPERTY FAHRPLAN_QT_FREE_TARGETS)
  foreach(t ${targets})
    set(todo ${t})
    set(seen "")
    while(todo)
      list(POP_FRONT todo cur)
      if(cur IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${cur})
      if(cur MATCHES "^Qt[0-9]*::")
        message(FATAL_ERROR "Qt-free target ${t} links ${cur}")
      endif()
      if(TARGET ${cur})
        get_target_property(libs ${cur} LINK_LIBRARIES)
        get_target_property(ilibs ${cur} INTERFACE_LINK_LIBRARIES)
        foreach(l ${libs} ${ilibs})
          if(l AND NOT l MATCHES "NOTFOUND$" AND NOT l MATCHES "^\\$<")
            list(APPEND todo ${l})
          endif()
        endforeach()
      endif()
    endwhile()
  endforeach()
endfunction()

# Every test ends within this many seconds or fails (a hung dialog, a lost event).
if(NOT DEFINED FAHRPLAN_TEST_TIMEOUT)
  if(FAHRPLAN_SANITIZE)
    set(FAHRPLAN_TEST_TIMEOUT 300)
  else()
    set(FAHRPLAN_TEST_TIMEOUT 120)
  endif()
endif()

# fahrplan_timeout(tests...): gives the tests of the current folder the timeout.
function(fahrplan_timeout)
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${FAHRPLAN_TEST_TIMEOUT})
endfunction()

# fahrplan_gtest(name sources... LIBS libs...): one GoogleTest program registered with CTest.
function(fahrplan_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE FAHRPLAN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             FAHRPLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             FAHRPLAN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}" TIMEOUT ${FAHRPLAN_TEST_TIMEOUT})
endfunction()

# fahrplan_qtest(name sources... LIBS libs...): one Qt Test program registered with CTest, offscreen.
function(fahrplan_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  target_compile_definitions(${name} PRIVATE FAHRPLAN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             FAHRPLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             FAHRPLAN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}"
                                         TIMEOUT ${FAHRPLAN_TEST_TIMEOUT})
endfunction()

# fahrplan_check_exports(name target pattern count): a test that the shared library
# shows exactly `count` dynamic symbols, all matching `pattern`, and nothing else.
function(fahrplan_check_exports name target pattern count)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIB=$<TARGET_FILE:${target}> "-DPATTERN=${pattern}"
            -DCOUNT=${count} -P ${CMAKE_SOURCE_DIR}/cmake/CheckExports.cmake)
  fahrplan_timeout(${name})
endfunction()
