# Optimised builds take the flags Debian builds its own packages with, from
# dpkg-buildflags: fortified libc calls, stack protector, format checks and
# relocations that are bound at start and then made read-only.
#
# Left out:
# - Debug builds: fortifying needs the optimiser, and a debugger wants none.
# - Sanitizer builds: a fortified call goes into glibc's own checked copy,
#   past the sanitizer's watch, and the sanitizer checks more than fortify.
# - -O and -g from dpkg-buildflags: the build type chooses those, so that
#   the pay figures come from the same optimisation with or without them.
option(PAYLOG_HARDEN "Optimised builds take the hardening flags of dpkg-buildflags" ON)

if(NOT PAYLOG_HARDEN OR PAYLOG_SANITIZE)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  return()
endif()

# Binding at start (bindnow) is not among Debian 12's default features;
# options set in the environment come after and still take effect.
set(paylog_maint_options "hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}")

function(paylog_dpkg_buildflags name out_var)
  # Run from the source folder, whose path the reproducible-build flags map
  # away from the binaries.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${paylog_maint_options}"
            ${DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed (${result}): ${error}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-[Og]")
  set(${out_var} ${flags} PARENT_SCOPE)
endfunction()

paylog_dpkg_buildflags(CPPFLAGS paylog_cppflags)
paylog_dpkg_buildflags(CFLAGS paylog_cflags)
paylog_dpkg_buildflags(CXXFLAGS paylog_cxxflags)
paylog_dpkg_buildflags(LDFLAGS paylog_ldflags)
list(JOIN paylog_cppflags " " paylog_cppflags_text)
list(JOIN paylog_cxxflags " " paylog_cxxflags_text)
list(JOIN paylog_ldflags " " paylog_ldflags_text)
message(STATUS "Hardening flags of dpkg-buildflags for optimised builds: "
               "${paylog_cppflags_text} ${paylog_cxxflags_text} ${paylog_ldflags_text}")

set(paylog_optimised "$<NOT:$<CONFIG:Debug>>")
add_compile_options(
  "$<${paylog_optimised}:${paylog_cppflags}>"
  "$<$<AND:${paylog_optimised},$<COMPILE_LANGUAGE:C>>:${paylog_cflags}>"
  "$<$<AND:${paylog_optimised},$<COMPILE_LANGUAGE:CXX>>:${paylog_cxxflags}>")
add_link_options("$<${paylog_optimised}:${paylog_ldflags}>")
