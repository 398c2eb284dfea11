# Runs lintian on the Debian package; any error or warning fails. The
# information-level notes it still prints are explained in the README.
# Run with -DOUT_DIR=... (where build_deb.cmake put it) -DLINTIAN=...
file(GLOB debs ${OUT_DIR}/paylog_*.deb)
# A user's lintian settings may hide tags; the check takes none of them.
execute_process(COMMAND ${LINTIAN} --no-cfg --ignore-lintian-env --fail-on error,warning
                        --display-info ${debs}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings (or failed): ${result}")
endif()
