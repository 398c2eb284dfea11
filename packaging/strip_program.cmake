# Run by cpack on the staged files before it packs them: strips the program
# as Debian's own packaging tools do. A plain strip keeps the compilers'
# .comment and the .note section, which nothing reads at run time.
set(program ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/paylog)
execute_process(COMMAND ${CPACK_PAYLOG_STRIP} --remove-section=.comment --remove-section=.note
                        ${program}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "stripping ${program} failed: ${result}")
endif()
