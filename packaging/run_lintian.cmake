# Makes the .deb as `cpack -G DEB` does, into a scratch folder, and reads it with lintian
# --pedantic --display-info: any tag but the ones lintian-tags explains fails the test.
#   -DCPACK=cpack -DLINTIAN=lintian -DBUILD=the build folder -DTAGS=packaging/lintian-tags
if(NOT LINTIAN OR NOT EXISTS "${LINTIAN}")
  message(FATAL_ERROR "lintian is not installed: apt-get install lintian (tools/setup.sh does)")
endif()
string(RANDOM LENGTH 10 tag)
set(dir "${BUILD}/lintian-${tag}")
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND ${CPACK} -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${dir}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${dir}/*.deb")
if(NOT rc EQUAL 0 OR NOT debs)
  file(REMOVE_RECURSE "${dir}")
  message(FATAL_ERROR "cpack made no .deb (exit ${rc}):\n${out}")
endif()

# One tag a line; what follows # says why it is there.
file(STRINGS "${TAGS}" lines)
set(allowed "")
foreach(line ${lines})
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line)
    list(APPEND allowed "${line}")
  endif()
endforeach()
list(JOIN allowed "," allowed)
set(suppress "")
if(allowed)
  set(suppress --suppress-tags "${allowed}")
endif()
execute_process(COMMAND ${LINTIAN} --pedantic --display-info --fail-on error,warning,info,pedantic
  ${suppress} ${debs} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE "${dir}")
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian --pedantic finds tags packaging/lintian-tags does not explain (exit ${rc})")
endif()
