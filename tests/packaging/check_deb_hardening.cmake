# Checks that the packaged program carries what the hardening flags give:
# symbols bound at start (BIND_NOW), relocations made read-only after that
# (GNU_RELRO), a position-independent executable and the stack protector.
# Fortifying shows only where a call copies into a buffer of known size, and
# the program makes no such call (none of its libc calls comes out as
# __*_chk); the probe, compiled with the program's flags, shows it is on.
# Run with -DOUT_DIR=... (where build_deb.cmake put it) -DREADELF=...
#          -DFORTIFY_PROBE=... (the probe's object file)
file(GLOB debs ${OUT_DIR}/paylog_*.deb)
set(root ${OUT_DIR}/hardening-root)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND dpkg-deb -x ${debs} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
set(program ${root}/usr/bin/paylog)

function(readelf file option out_var)
  execute_process(COMMAND ${READELF} --wide ${option} ${file}
                  OUTPUT_VARIABLE output RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf ${option} ${file} failed: ${result}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()
readelf(${program} --dynamic dynamic)
readelf(${program} --program-headers segments)
readelf(${program} --dyn-syms symbols)
readelf(${FORTIFY_PROBE} --syms probe_symbols)

set(failures "")
if(NOT dynamic MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW" AND NOT dynamic MATCHES "\\(FLAGS_1\\)[^\n]* NOW")
  list(APPEND failures "/usr/bin/paylog has no BIND_NOW: linked without -z now")
endif()
if(NOT dynamic MATCHES "\\(FLAGS_1\\)[^\n]* PIE")
  list(APPEND failures "/usr/bin/paylog is not a position-independent executable")
endif()
if(NOT segments MATCHES "GNU_RELRO")
  list(APPEND failures "/usr/bin/paylog has no GNU_RELRO segment: linked without -z relro")
endif()
if(NOT symbols MATCHES "__stack_chk_fail@")
  list(APPEND failures "/usr/bin/paylog lacks __stack_chk_fail: built without the stack protector")
endif()
if(NOT probe_symbols MATCHES "__memcpy_chk")
  list(APPEND failures "the probe calls no __memcpy_chk: sources are built without _FORTIFY_SOURCE")
endif()
if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "not hardened:\n  ${failures}")
endif()
