# The Windows build's tests run under Wine. A test whose command is a Windows
# program runs it through tests/wine/run_in_wine, in the Wine session that
# the fixture wine_session makes once for the ctest run and ends after it
# (tests/wine/CMakeLists.txt):
#   add_test(NAME some_test COMMAND some_windows_program)
#   vipsor_wine_tests(some_test)
set(VIPSOR_WINE_STATE ${PROJECT_BINARY_DIR}/wine-session)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/wine/run_in_wine ${VIPSOR_WINE_STATE})

# Marks tests as needing the session.
function(vipsor_wine_tests)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_session)
endfunction()
