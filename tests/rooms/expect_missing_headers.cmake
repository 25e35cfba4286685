# Builds each room case: rooms_<case> must fail because its header is not found, and
# rooms_<case>_allowed, where there is one, must build.
#   cmake -DBUILD_TREE=... -DCONFIG=... -DCASES=room_cases.cmake -P expect_missing_headers.cmake
include("${CASES}")
set(faults "")
foreach(case IN LISTS cases)
  set(header "${${case}_header}")
  if(${case}_allowed)
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_TREE}" --config "${CONFIG}"
      --target rooms_${case}_allowed RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
      string(APPEND faults "${case}: ${header} does not build even with its room linked:\n${out}\n")
      continue()
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_TREE}" --config "${CONFIG}"
    --target rooms_${case} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${header}" named)
  if(status EQUAL 0)
    string(APPEND faults "${case}: ${header} was included from a target that does not link its "
      "room\n")
  elseif(named EQUAL -1 OR NOT out MATCHES "No such file or directory|file not found")
    string(APPEND faults "${case}: failed, but not for want of ${header}:\n${out}\n")
  else()
    message(STATUS "${case}: ${header} not found, as it should be")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
