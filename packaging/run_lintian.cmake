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

# The game opens SDL_image, SDL_ttf and SDL_mixer itself, so dpkg-shlibdeps cannot see them:
# the package must still depend on them, and on SDL itself, which it links.
execute_process(COMMAND dpkg-deb --field ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
foreach(package libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0)
  if(NOT rc EQUAL 0 OR NOT depends MATCHES "(^|[ ,])${package}([ ,(]|$)")
    file(REMOVE_RECURSE "${dir}")
    message(FATAL_ERROR "the .deb does not depend on ${package}; its Depends: ${depends}")
  endif()
endforeach()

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
