# The AppStream metadata names the pictures of docs/ by the address the
# project's site publishes them at: each address names a picture there, and
# each picture at normal scale is listed.
# Run with -DMETAINFO=... -DDOCS_DIR=...
file(READ ${METAINFO} metainfo)
string(REGEX MATCHALL "<image[^>]*>[^<]*/([^/<]+)</image>" images "${metainfo}")
set(listed "")
foreach(image IN LISTS images)
  string(REGEX REPLACE ".*/([^/<]+)</image>$" "\\1" name "${image}")
  list(APPEND listed ${name})
endforeach()

file(GLOB pictures RELATIVE ${DOCS_DIR} ${DOCS_DIR}/screenshot-*.png)
list(FILTER pictures EXCLUDE REGEX "@2x\\.png$")

set(failures "")
foreach(name IN LISTS listed)
  if(NOT EXISTS ${DOCS_DIR}/${name})
    list(APPEND failures "listed but not in docs/: ${name}")
  endif()
endforeach()
foreach(name IN LISTS pictures)
  list(FIND listed ${name} at)
  if(at EQUAL -1)
    list(APPEND failures "in docs/ but not listed: ${name}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "${METAINFO}:\n  ${failures}")
endif()
