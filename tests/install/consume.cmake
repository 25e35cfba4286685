# Configures, builds and runs the consumer project beside this file as a program of someone
# else's would: with PREFIX, against the library installed from the build tree into that scratch
# prefix alone; with SOURCE, on Ondrel's sources taken in with add_subdirectory, where Ondrel is
# not the top project and so must build its core alone: the libraries of the core's ROOMS.
#   cmake {-DBUILD_TREE=... -DPREFIX=... | -DSOURCE=... -DROOMS=...} -DCONSUMER_SOURCE=...
#         -DCONSUMER_BUILD=... -DGENERATOR=... -DCXX=... -DBUILD_TYPE=... -DFLAGS=...
#         -P consume.cmake
# The consumer must print what the last comment of its main.cpp says it prints, so that the
# README's example and its answer stand in that one file.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(STRINGS "${CONSUMER_SOURCE}/main.cpp" comments REGEX "// ")
list(POP_BACK comments last)
string(REGEX REPLACE "^.*// " "" expected "${last}")

file(REMOVE_RECURSE "${CONSUMER_BUILD}")
if(SOURCE)
  set(on "Ondrel's sources as a subdirectory")
  set(ondrel -DONDREL_SOURCE_DIR=${SOURCE})
else()
  set(on "${PREFIX}")
  set(ondrel -DCMAKE_PREFIX_PATH=${PREFIX})
  file(REMOVE_RECURSE "${PREFIX}")
  run("installing" ${CMAKE_COMMAND} --install "${BUILD_TREE}" --prefix "${PREFIX}"
    --component Development)
endif()
# Neither the build tree nor the system's packages may answer a find_package: not Ondrel's from
# the prefix, nor Qt's or GoogleTest's for a subdirectory that has no call for them.
run("configuring the consumer" ${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}"
  -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}" ${ondrel}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
  -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF)
run("building the consumer" ${CMAKE_COMMAND} --build "${CONSUMER_BUILD}")
run("running the consumer" "${CONSUMER_BUILD}/app")
if(NOT out STREQUAL "${expected}\n")
  message(FATAL_ERROR "the consumer printed\n${out}instead of\n${expected}")
endif()
message(STATUS "the consumer, built on ${on}, printed ${out}")

if(SOURCE)
  file(STRINGS "${CONSUMER_BUILD}/CMakeCache.txt" asked REGEX "^ONDREL_BUILD_[A-Z]+:BOOL=")
  foreach(option IN LISTS asked)
    if(NOT option MATCHES "=OFF$")
      message(FATAL_ERROR "under another project, Ondrel defaults to ${option}")
    endif()
  endforeach()
  # What the consumer's build made of Ondrel: its libraries and programs.
  file(GLOB_RECURSE made LIST_DIRECTORIES false RELATIVE "${CONSUMER_BUILD}/ondrel"
    "${CONSUMER_BUILD}/ondrel/*.a" "${CONSUMER_BUILD}/ondrel/*ondrel*")
  list(FILTER made EXCLUDE REGEX "CMakeFiles/|\\.cmake$")
  list(TRANSFORM made REPLACE "^.*/" "" OUTPUT_VARIABLE names)
  list(SORT names)
  list(TRANSFORM ROOMS REPLACE "^.+$" "libondrel_core_\\0.a" OUTPUT_VARIABLE core)
  list(SORT core)
  if(NOT names STREQUAL core)
    message(FATAL_ERROR "under another project, Ondrel built other than its core: ${made}")
  endif()
  message(STATUS "under another project, Ondrel asked for ${asked} and built ${made}")
endif()
