# quorlin_add_test(<name> SOURCES <files...> LIBS <targets...> LABEL <unit|widget|system|integration>)
# Widget and unit tests run on the offscreen platform, so no display is needed.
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
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABEL}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENVIRONMENT}")
endfunction()
