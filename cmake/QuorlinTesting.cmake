# quorlin_add_test(<name> SOURCES <files...> LIBS <targets...> LABEL <unit|widget|system|integration>)
# Every QTest program runs through run_qtest.sh, which turns a QSKIP into CTest's skip: a test that
# skipped anything shows as skipped in the summary, not as passed (QUORLIN_SKIP_RETURN_CODE).
set(QUORLIN_QTEST_RUNNER ${CMAKE_CURRENT_LIST_DIR}/../tests/support/run_qtest.sh)
set(QUORLIN_SKIP_RETURN_CODE 77)

function(quorlin_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # What several suites share: fake dialogs, environment guards, tables of cases.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  # A library's headers may include its generated form classes: regenerate them before the
  # test compiles, so a changed .ui file never meets a stale header.
  foreach(lib IN LISTS T_LIBS)
    if(TARGET ${lib}_autogen)
      add_dependencies(${name} ${lib}_autogen)
    endif()
  endforeach()
  quorlin_add_qtest_run(${name} ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABEL}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENVIRONMENT}")
endfunction()

# quorlin_add_qtest_run(<test name> <QTest program target>)
# One more run of a QTest program (another environment, say), with its skips shown as skips.
function(quorlin_add_qtest_run name program)
  add_test(NAME ${name} COMMAND ${QUORLIN_QTEST_RUNNER} $<TARGET_FILE:${program}>)
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${QUORLIN_SKIP_RETURN_CODE})
endfunction()
