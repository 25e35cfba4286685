# Run by CPack once the files stand in its staging folder, before it packs them: strips each
# program as Debian's own packaging does, its symbols and the compiler's notes (.comment, .note),
# which nothing reads at run time.
file(GLOB ondrel_programs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*)
foreach(program IN LISTS ondrel_programs)
  execute_process(COMMAND ${CPACK_ONDREL_STRIP} --remove-section=.comment --remove-section=.note
    ${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not strip ${program}")
  endif()
endforeach()
