# Reads every .h and .cpp file of one folder, scene or game, on its own
# through the compiler's preprocessor, with the include folders of the scene
# and the rules and no other; fails, naming the file, when one includes a
# header that is not found so, or anything of Qt found some other way.
#   cmake -DCOMPILER=… -DSOURCE_ROOT=… -DFOLDER=scene -DINCLUDE_ROOT=… -DWORK=… -P without_qt.cmake
file(GLOB files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${FOLDER}/*.h ${SOURCE_ROOT}/${FOLDER}/*.cpp)
# A file of Windows' own (the map read with Win32 calls) needs windows.h,
# which this machine's compiler does not have; the Windows build compiles it.
list(FILTER files EXCLUDE REGEX "_win32\\.cpp$")
if(NOT files)
  message(FATAL_ERROR "no file in ${SOURCE_ROOT}/${FOLDER}")
endif()
file(MAKE_DIRECTORY ${WORK})

set(faults "")
foreach(file IN LISTS files)
  if(file MATCHES "\\.h$")
    # As the others include it.
    string(MAKE_C_IDENTIFIER ${file} probe)
    set(compiled ${WORK}/${probe}.cpp)
    file(WRITE ${compiled} "#include \"${file}\"\n")
  else()
    set(compiled ${SOURCE_ROOT}/${file})
  endif()
  # -H lists every header the file included, one a line. Whether a header
  # is there is the preprocessor's question, so the file is not compiled.
  execute_process(COMMAND ${COMPILER} -std=c++20 -E -H -I${INCLUDE_ROOT}/scene -I${INCLUDE_ROOT}/game ${compiled}
                  RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${said}")
    list(JOIN errors "\n  " errors)
    string(APPEND faults "${file} needs more than the scene, the rules and the standard library:\n  ${errors}\n")
  elseif(said MATCHES "[^\n]*[/\\](qt[0-9]*|Qt[A-Za-z]+)[/\\][^\n]*")
    # -H's line: a dot for each level of inclusion, then the path.
    string(REGEX REPLACE "^[. ]+" "" header "${CMAKE_MATCH_0}")
    string(APPEND faults "${file} includes Qt: ${header}\n")
  endif()
endforeach()
list(LENGTH files count)
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message(STATUS "${count} files of ${FOLDER}/ include nothing of Qt")
