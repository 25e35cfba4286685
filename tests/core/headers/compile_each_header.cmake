# Compiles every header under <dir>/ondrel/core/ of each include folder in HEADERS (separated by
# |), each alone in a file of its own, with each of COMPILERS (separated by |), in strict C++20,
# with every folder of HEADERS on the include path; the headers are read when the test runs, so
# a new one is checked without a change here.
#   cmake -DHEADERS="core/exact/include|..." -DWORK=... -DCOMPILERS="g++|clang++"
#         -P compile_each_header.cmake
string(REPLACE "|" ";" compilers "${COMPILERS}")
string(REPLACE "|" ";" folders "${HEADERS}")
set(headers "")
set(include_flags "")
foreach(folder IN LISTS folders)
  file(GLOB found RELATIVE "${folder}" "${folder}/ondrel/core/*.h")
  if(NOT found)
    message(FATAL_ERROR "no headers under ${folder}/ondrel/core/")
  endif()
  list(APPEND headers ${found})
  list(APPEND include_flags -I "${folder}")
endforeach()
set(faults "")
foreach(header IN LISTS headers)
  get_filename_component(name "${header}" NAME_WE)
  set(source "${WORK}/${name}_alone.cpp")
  file(WRITE "${source}" "#include \"${header}\"\n")
  foreach(compiler IN LISTS compilers)
    execute_process(COMMAND "${compiler}" -std=c++20 -pedantic-errors -Wall -Wextra -Werror
      -fsyntax-only ${include_flags} "${source}" RESULT_VARIABLE status ERROR_VARIABLE err)
    get_filename_component(compiler_name "${compiler}" NAME)
    if(status EQUAL 0)
      message(STATUS "${header}: ${compiler_name} takes it")
    else()
      string(APPEND faults "${header} does not compile alone with ${compiler_name}:\n${err}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
