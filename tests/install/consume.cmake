# Installs the library from the build tree into a scratch prefix, then configures, builds and runs
# the consumer project against that prefix alone, as a program of someone else's would.
#   cmake -DBUILD_TREE=... -DPREFIX=... -DCONSUMER_SOURCE=... -DCONSUMER_BUILD=... -DGENERATOR=...
#         -DCXX=... -DBUILD_TYPE=... -DFLAGS=... -P install_and_consume.cmake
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

file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}")
run("installing" ${CMAKE_COMMAND} --install "${BUILD_TREE}" --prefix "${PREFIX}"
  --component Development)
# Only the prefix: neither the build tree nor the system's packages may answer find_package.
run("configuring the consumer" ${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}"
  -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}"
  -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF)
run("building the consumer" ${CMAKE_COMMAND} --build "${CONSUMER_BUILD}")
run("running the consumer" "${CONSUMER_BUILD}/app")
if(NOT out STREQUAL "${expected}\n")
  message(FATAL_ERROR "the consumer printed\n${out}instead of\n${expected}")
endif()
message(STATUS "the consumer, built against ${PREFIX}, printed ${out}")
