# The Windows program's resources: the icon (the packaged PNGs put into one
# .ico by icotool), the manifest and the version shown in Explorer.
include(${CMAKE_CURRENT_LIST_DIR}/../app_id.cmake)
find_program(ICOTOOL icotool REQUIRED)

set(paylog_icon_pngs)
foreach(size IN LISTS PAYLOG_ICON_SIZES)
  list(APPEND paylog_icon_pngs ${CMAKE_CURRENT_LIST_DIR}/../icons/paylog-${size}.png)
endforeach()
set(PAYLOG_ICO ${CMAKE_CURRENT_BINARY_DIR}/paylog.ico)
add_custom_command(
  OUTPUT ${PAYLOG_ICO}
  COMMAND ${ICOTOOL} -c -o ${PAYLOG_ICO} ${paylog_icon_pngs}
  DEPENDS ${paylog_icon_pngs}
  COMMENT "Making the program's icon"
  VERBATIM)
set(PAYLOG_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/paylog.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/paylog.rc.in ${CMAKE_CURRENT_BINARY_DIR}/paylog.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/paylog.rc PROPERTIES
  OBJECT_DEPENDS "${PAYLOG_ICO};${PAYLOG_MANIFEST}")
target_sources(paylog PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/paylog.rc)
