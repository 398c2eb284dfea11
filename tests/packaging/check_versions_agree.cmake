# The version is written in three places that a release must change
# together: the project, the newest entry of the changelog and the newest
# release of the AppStream metadata.
# Run with -DVERSION=... -DCHANGELOG=... -DMETAINFO=...
execute_process(COMMAND dpkg-parsechangelog --show-field Version --file ${CHANGELOG}
                OUTPUT_VARIABLE changelog_version OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-parsechangelog failed on ${CHANGELOG}: ${result}")
endif()

# Releases are listed newest first.
file(READ ${METAINFO} metainfo)
if(NOT metainfo MATCHES "<release [^>]*version=\"([^\"]+)\"")
  message(FATAL_ERROR "${METAINFO} lists no release")
endif()
set(metainfo_version ${CMAKE_MATCH_1})

if(NOT changelog_version STREQUAL VERSION OR NOT metainfo_version STREQUAL VERSION)
  message(FATAL_ERROR "versions differ: project ${VERSION}, changelog ${changelog_version}, "
                      "metainfo ${metainfo_version}")
endif()
