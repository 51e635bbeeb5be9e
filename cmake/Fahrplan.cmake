# Shared helpers for the suite's CMake files.

# fahrplan_public_headers(target [PREFIX folder] HEADERS h...): the target's include
# root, ${CMAKE_BINARY_DIR}/include/<target>, holds symbolic links to its own public
# headers (under <folder>/ when given, so that "platform/text.h" finds
# platform/text.h), and is the only include folder the target passes on. A file
# reaches a header of another target only by linking that target, so an include
# against the layer order does not compile. Headers of the same folder are still
# found beside the including file.
function(fahrplan_public_headers target)
  cmake_parse_arguments(ARG "" "PREFIX" "HEADERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(dir ${root})
  if(ARG_PREFIX)
    set(dir ${root}/${ARG_PREFIX})
  endif()
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${dir})
  set(all "")
  foreach(h ${ARG_HEADERS})
    get_filename_component(abs ${h} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${abs} NAME)
    if(EXISTS ${dir}/${name})
      message(FATAL_ERROR "${target}: two public headers named ${name}")
    endif()
    file(CREATE_LINK ${abs} ${dir}/${name} SYMBOLIC)
    list(APPEND all ${abs})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${root}>)
  else()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  endif()
  set_property(TARGET ${target} PROPERTY FAHRPLAN_PUBLIC_HEADERS ${all})
endfunction()

# fahrplan_folder_headers(var dir [EXCEPT names...]): the headers of one folder (not
# its subfolders), without the named ones.
function(fahrplan_folder_headers var dir)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB hs CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(n ${ARG_EXCEPT})
    list(REMOVE_ITEM hs ${dir}/${n})
  endforeach()
  set(${var} ${hs} PARENT_SCOPE)
endfunction()

# fahrplan_qt_free(target): the target must not link Qt; checked at configure time
# and by the test "qt_free_sources", which greps the target's sources and public
# headers for Qt headers.
function(fahrplan_qt_free target)
  set_property(GLOBAL APPEND PROPERTY FAHRPLAN_QT_FREE_TARGETS ${target})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# Fails the configure step when a Qt-free target links Qt, directly or through its
# libraries; writes the files of the Qt-free targets (sources and public headers)
# to qt_free_files.txt for the test "qt_free_sources".
function(fahrplan_check_qt_free)
  get_property(targets GLOBAL PROPERTY FAHRPLAN_QT_FREE_TARGETS)
  set(files "")
  foreach(t ${targets})
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(srcs ${t} SOURCES)
    get_target_property(hdrs ${t} FAHRPLAN_PUBLIC_HEADERS)
    foreach(f ${srcs} ${hdrs})
      if(f AND NOT f MATCHES "NOTFOUND$" AND NOT f MATCHES "^\\$<")
        get_filename_component(f ${f} ABSOLUTE BASE_DIR ${dir})
        list(APPEND files ${f})
      endif()
    endforeach()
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
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qt_free_files.txt CONTENT "${text}\n")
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
  # Tests share helpers under <folder>/tests/ (platform/tests/testregistry.h).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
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

# fahrplan_layer_probe(target header compiles|fails): a test that compiles a file holding
# only `#include "header"` with the include folders of the target, alone, as a
# source of the target would see them. "fails": the header must not be found.
function(fahrplan_layer_probe target header expect)
  if(NOT TARGET ${target})
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${target}_${header}" id)
  set(dir ${CMAKE_BINARY_DIR}/layerprobes)
  file(CONFIGURE OUTPUT ${dir}/${id}.cpp CONTENT "#include \"${header}\"\n")
  file(GENERATE OUTPUT ${dir}/${id}.rsp
       CONTENT "\"-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,\"\n\"-I>\"\n")
  add_test(NAME layer_${id}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC -fsyntax-only @${dir}/${id}.rsp ${dir}/${id}.cpp)
  fahrplan_timeout(layer_${id})
  if(expect STREQUAL "fails")
    string(REPLACE "." "\\." re "${header}")
    set_tests_properties(layer_${id} PROPERTIES
      PASS_REGULAR_EXPRESSION "${re}: No such file or directory|'${re}' file not found")
  elseif(NOT expect STREQUAL "compiles")
    message(FATAL_ERROR "fahrplan_layer_probe: expect is compiles or fails, not ${expect}")
  endif()
endfunction()
