# The browser version's site, in ${CMAKE_BINARY_DIR}/site: everything a web server needs and
# nothing else (the page, its code, the packed game files, the icons, the manifest and the
# service worker). KHANA_HOST_BUILD names a desktop build folder of the same tree: its sounds
# (made at build time) are packed, and its icon tool draws the page's icons.
if(NOT KHANA_HOST_BUILD OR NOT EXISTS "${KHANA_HOST_BUILD}/assets/sounds")
  message(FATAL_ERROR "KHANA_HOST_BUILD must name a desktop build folder of this tree (tools/setup.sh build)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(site "${CMAKE_BINARY_DIR}/site")
set(web_src "${CMAKE_CURRENT_SOURCE_DIR}/web")
set(web_tools "${CMAKE_CURRENT_SOURCE_DIR}/tools/web")
file(MAKE_DIRECTORY "${site}")

# game_files.cpp is compiled as on the desktop, though the page never looks for its files.
target_compile_definitions(khana_automation PRIVATE KHANA_BUILD_PROGRAM_DIR="" KHANA_BUILD_SOURCE_DIR=""
  KHANA_BUILD_GENERATED_DIR="" KHANA_INSTALLED_FROM_PROGRAM="")

add_executable(khana app/web_main.cpp)
target_link_libraries(khana PRIVATE khana_game_world khana_present)
set_target_properties(khana PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
# No threads; the heap grows as scenes need it; the files come from the packed data, the
# saved progress from IndexedDB; SDL's audio resumes on the first touch through the function the
# file names (a $ that CMake would eat on the command line).
target_link_options(khana PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"callMain\",\"ccall\",\"addRunDependency\",\"removeRunDependency\"]"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_tools}/library_funcs.json"
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web)

# The game's files as the page loads them: scenes, art, the sounds as Ogg Vorbis, the fonts
# (the emoji font cut down to the emoji the game draws).
file(GLOB_RECURSE game_inputs CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/*.json ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT "${site}/game.data" "${site}/game.data.js"
  COMMAND ${CMAKE_COMMAND} -E env "EMSCRIPTEN_ROOT=${EMSCRIPTEN_ROOT_PATH}"
          ${Python3_EXECUTABLE} "${web_tools}/pack_game.py" "${CMAKE_CURRENT_SOURCE_DIR}" "${KHANA_HOST_BUILD}/assets/sounds"
          "${CMAKE_BINARY_DIR}/pack" "${site}"
  DEPENDS ${game_inputs} "${web_tools}/pack_game.py"
  COMMENT "Packing the game's files for the page"
  VERBATIM)

# The page's own files and icons.
set(page_files index.html page.js page.css manifest.webmanifest)
set(page_outputs "")
foreach(f ${page_files})
  add_custom_command(OUTPUT "${site}/${f}" COMMAND ${CMAKE_COMMAND} -E copy "${web_src}/${f}" "${site}/${f}"
    DEPENDS "${web_src}/${f}" VERBATIM)
  list(APPEND page_outputs "${site}/${f}")
endforeach()
foreach(side 192 512)
  add_custom_command(OUTPUT "${site}/icon-${side}.png"
    COMMAND "${KHANA_HOST_BUILD}/khana_icon_png" "${CMAKE_CURRENT_SOURCE_DIR}/packaging/icon.svg" "${site}/icon-${side}.png" ${side}
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/packaging/icon.svg" VERBATIM)
  list(APPEND page_outputs "${site}/icon-${side}.png")
endforeach()

# Last: the service worker learns the version (a hash of every file it keeps offline), so a new
# build replaces what a player's browser holds.
add_custom_command(OUTPUT "${site}/version.txt"
  COMMAND ${Python3_EXECUTABLE} "${web_tools}/stamp_site.py" "${site}" "${web_src}/sw.js"
  DEPENDS khana "${site}/game.data" ${page_outputs} "${web_src}/sw.js" "${web_tools}/stamp_site.py"
  COMMENT "Stamping the site's version into the service worker"
  VERBATIM)
add_custom_target(site ALL DEPENDS "${site}/version.txt")

# The window's icon, compiled in as on the desktop (packaging/install.cmake); a page shows the
# manifest's icons instead, but the window code is the same.
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/packaging/icon.svg" khana_icon_svg)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/window_icon_svg.cpp.in "${CMAKE_BINARY_DIR}/packaging/window_icon_svg.cpp" @ONLY)
target_sources(khana_present PRIVATE "${CMAKE_BINARY_DIR}/packaging/window_icon_svg.cpp")
