# Configures the fixture project with the layering check over its Core targets, and checks the
# verdict: refused, with one line for each problem expected and none naming a clean target.
#   cmake -DSOURCE_DIR=<fixture> -DBINARY_DIR=<dir> -DMODULE=<module> -DCXX=<compiler> -DQT6_DIR=<dir>
#         -DEXPECTED=<file of lines: target|regex> -P run_check.cmake
file(STRINGS ${EXPECTED} expected_lines REGEX "^[^#]")
set(targets core_only fixture_rules)
foreach(line IN LISTS expected_lines)
  string(FIND "${line}" "|" bar)
  string(SUBSTRING "${line}" 0 ${bar} target)
  list(APPEND targets ${target})
endforeach()
list(REMOVE_DUPLICATES targets)
list(JOIN targets "\\;" target_argument)

file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja "-DFIXTURE_CORE_TARGETS=${target_argument}"
          -DQUORLIN_LAYERING_MODULE=${MODULE} -DCMAKE_CXX_COMPILER=${CXX} -DQt6_DIR=${QT6_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(REMOVE_RECURSE ${BINARY_DIR})
if(result EQUAL 0)
  message(FATAL_ERROR "the check let every library reach the window side:\n${out}")
endif()
# CMake indents a message's lines: one problem per line, without the indent.
string(REGEX REPLACE "\n +" "\n" err "${err}")
set(failures "")
foreach(line IN LISTS expected_lines)
  string(FIND "${line}" "|" bar)
  string(SUBSTRING "${line}" 0 ${bar} target)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${line}" ${after} -1 words)
  if(NOT err MATCHES "\n${target} ${words}\n")
    list(APPEND failures "no problem '${target} ${words}'")
  endif()
endforeach()
foreach(clean IN ITEMS core_only fixture_rules)
  if(err MATCHES "\n${clean} ")
    list(APPEND failures "the clean library ${clean} was refused")
  endif()
endforeach()
if(NOT err MATCHES "A Core-only library reaches the window libraries")
  list(APPEND failures "the configuration failed for another reason")
endif()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}\nThe configuration said:\n${err}")
endif()
