# Installing the game like a desktop game.
#   cmake --install BUILD --prefix P   the program in P/games, everything it reads under
#                                      P/share/khana-kitchen, the menu entry, icons, store
#                                      metadata and manual page in their standard places
#   cd BUILD && cpack -G DEB           the same files as a .deb for /usr
include(GNUInstallDirs)

set(KHANA_APP_ID org.khanakitchen.KhanaKitchen)
# Debian keeps its games' programs in /usr/games, beside /usr/bin on every player's path.
set(KHANA_INSTALL_BINDIR games CACHE STRING "Where the program goes, under the prefix")
set(KHANA_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/khana-kitchen")
set(KHANA_INSTALL_GAME_DIR "${CMAKE_INSTALL_DATADIR}/khana-kitchen")
set(khana_packaging "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(khana_packaging_out "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${khana_packaging_out}")

# Where the program finds its files (platform/automation/game_files.cpp): the build's own folders
# when it runs from the build folder, else relative to itself, so an installed prefix can move.
file(RELATIVE_PATH khana_installed_from_program "${CMAKE_INSTALL_PREFIX}/${KHANA_INSTALL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/khana-kitchen")
target_compile_definitions(khana_automation PRIVATE
  KHANA_BUILD_PROGRAM_DIR="$<TARGET_FILE_DIR:khana>"
  KHANA_BUILD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  KHANA_BUILD_GENERATED_DIR="${KHANA_GENERATED_DIR}"
  KHANA_INSTALLED_FROM_PROGRAM="${khana_installed_from_program}")
target_compile_definitions(khana PRIVATE KHANA_VERSION="${PROJECT_VERSION}")

install(TARGETS khana RUNTIME DESTINATION ${KHANA_INSTALL_BINDIR})

# The game's files, by folder and kind, so the files of new dishes come along without an edit
# here. Notes (README.md) stay behind, and so does the engine's demo scene, which only the
# engine's tests play.
install(DIRECTORY scenes/ DESTINATION ${KHANA_INSTALL_GAME_DIR}/scenes
  FILES_MATCHING PATTERN "*.json" PATTERN "00-demo.json" EXCLUDE)
install(DIRECTORY po/ DESTINATION ${KHANA_INSTALL_GAME_DIR}/po FILES_MATCHING PATTERN "*.po")
install(DIRECTORY assets/ DESTINATION ${KHANA_INSTALL_GAME_DIR}/assets
  FILES_MATCHING PATTERN "*.json" PATTERN "*.svg" PATTERN "*.html" PATTERN "*.txt" PATTERN "*.wav" PATTERN "*.ogg")
# The sounds made at build time: the ones the manifest names, not whatever else lies in the
# build folder.
install(FILES ${synth_files} ${speech_files} DESTINATION ${KHANA_INSTALL_GAME_DIR}/assets/sounds)

# The desktop's files: the menu entry, the icon at the usual sizes, the store metadata, the manual.
install(FILES ${khana_packaging}/${KHANA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${khana_packaging}/${KHANA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${khana_packaging}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${KHANA_APP_ID}.svg)
# The same icon built into the program for its window (platform/present/window_icon.hpp).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${khana_packaging}/icon.svg")
file(READ "${khana_packaging}/icon.svg" khana_icon_svg)
configure_file(${khana_packaging}/window_icon_svg.cpp.in "${khana_packaging_out}/window_icon_svg.cpp" @ONLY)
target_sources(khana_present PRIVATE "${khana_packaging_out}/window_icon_svg.cpp")

add_executable(khana_icon_png tools/icon_png.cpp)
target_link_libraries(khana_icon_png PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MEDIA)
set(khana_desktop_outputs "")
foreach(side 48 64 128 256)
  set(png "${khana_packaging_out}/icons/${side}x${side}/${KHANA_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${khana_packaging_out}/icons/${side}x${side}"
    COMMAND khana_icon_png "${khana_packaging}/icon.svg" "${png}" ${side}
    DEPENDS khana_icon_png "${khana_packaging}/icon.svg"
    COMMENT "Drawing the ${side} px icon"
    VERBATIM)
  list(APPEND khana_desktop_outputs "${png}")
  install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()

set(khana_man "${khana_packaging_out}/khana.6.gz")
add_custom_command(OUTPUT "${khana_man}"
  COMMAND gzip -9 -n -c "${khana_packaging}/khana.6" > "${khana_man}"
  DEPENDS "${khana_packaging}/khana.6"
  COMMENT "Compressing the manual page")
list(APPEND khana_desktop_outputs "${khana_man}")
install(FILES "${khana_man}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# What Debian asks of every package's documentation folder: the licences of every file, in
# its machine-readable form, and the changelog (this version's entry made from project()).
configure_file(${khana_packaging}/changelog.in "${khana_packaging_out}/changelog" @ONLY)
set(khana_changelog "${khana_packaging_out}/changelog.gz")
add_custom_command(OUTPUT "${khana_changelog}"
  COMMAND gzip -9 -n -c "${khana_packaging_out}/changelog" > "${khana_changelog}"
  DEPENDS "${khana_packaging_out}/changelog"
  COMMENT "Compressing the changelog")
list(APPEND khana_desktop_outputs "${khana_changelog}")
install(FILES "${khana_changelog}" ${khana_packaging}/copyright DESTINATION ${KHANA_INSTALL_DOCDIR})
add_custom_target(desktop_files ALL DEPENDS ${khana_desktop_outputs})

# The store's screenshots, taken by the headless mode (not part of the package: software centres
# fetch them from the addresses in the metainfo):
#   cmake --build BUILD --target screenshots   ->  BUILD/packaging/screenshots/*.png
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory "${khana_packaging_out}/screenshots"
  COMMAND $<TARGET_FILE:khana> --headless --strict --seed 1 --script "${khana_packaging}/screenshots.play"
          --screenshots "${khana_packaging_out}/screenshots"
  DEPENDS khana
  COMMENT "Taking the store's screenshots"
  VERBATIM)

# The validators of the desktop's formats (tools/setup.sh installs them).
find_program(KHANA_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(KHANA_APPSTREAMCLI appstreamcli)
add_test(NAME packaging/desktop-entry-is-valid
  COMMAND ${CMAKE_COMMAND} -DTOOL=${KHANA_DESKTOP_FILE_VALIDATE} -DPACKAGE=desktop-file-utils
          "-DARGS=${khana_packaging}/${KHANA_APP_ID}.desktop" -P ${khana_packaging}/run_validator.cmake)
add_test(NAME packaging/metainfo-is-valid-offline
  COMMAND ${CMAKE_COMMAND} -DTOOL=${KHANA_APPSTREAMCLI} -DPACKAGE=appstream
          "-DARGS=validate;--no-net;--explain;${khana_packaging}/${KHANA_APP_ID}.metainfo.xml"
          -P ${khana_packaging}/run_validator.cmake)
add_test(NAME packaging/metainfo-screenshots-are-taken-by-the-headless-mode
  COMMAND ${CMAKE_COMMAND} -DKHANA=$<TARGET_FILE:khana> -DPACKAGING=${khana_packaging}
          -DAPP_ID=${KHANA_APP_ID} -DVERSION=${PROJECT_VERSION} -P ${khana_packaging}/check_metainfo.cmake)
# lintian, pedantic, on the .deb of packaged builds (a sanitizer build is never packaged). The .deb
# is made with Debian's own compiler, GCC: in a clang release build lintian finds no fortified
# calls to count (hardening-no-fortify-functions), so only GCC builds are read.
find_program(KHANA_LINTIAN lintian)
if(NOT KHANA_SANITIZE AND NOT KHANA_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_test(NAME packaging/deb-is-lintian-clean
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DLINTIAN=${KHANA_LINTIAN} -DBUILD=${CMAKE_BINARY_DIR}
            -DTAGS=${khana_packaging}/lintian-tags -P ${khana_packaging}/run_lintian.cmake)
endif()
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE KHANA_BUILD_DIR="${CMAKE_BINARY_DIR}" KHANA_CMAKE="${CMAKE_COMMAND}"
    KHANA_PACKAGING_DIR="${khana_packaging}" KHANA_APP_ID="${KHANA_APP_ID}" KHANA_INSTALL_BINDIR="${KHANA_INSTALL_BINDIR}" KHANA_INSTALL_DOCDIR="${KHANA_INSTALL_DOCDIR}"
    KHANA_INSTALL_DATADIR="${CMAKE_INSTALL_DATADIR}" KHANA_INSTALL_MANDIR="${CMAKE_INSTALL_MANDIR}")
  add_dependencies(test_install khana desktop_files assets)
endif()

# The .deb: the same install rules under /usr. Library packages come from dpkg-shlibdeps; the
# fonts and fc-match are found at run time, so they are named here, and so are SDL_image,
# SDL_ttf and SDL_mixer, which the game opens itself when it first draws or plays (dpkg-shlibdeps
# sees only linked libraries). Their versions are the oldest that have every function the game
# looks up (platform/present/media_libraries.cpp), as Debian's symbols files give them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME khana-kitchen)
set(CPACK_PACKAGE_VENDOR "The Khana Kitchen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking game for small children")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "A child picks one of seven dishes and cooks it through short scenes:
pouring bowls into a pot, washing, cutting, stirring, frying and decorating.
Every step answers with movement, sounds and spoken praise. Made for touch
screens, works with a mouse, and never goes online.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(KHANA_PACKAGE_MAINTAINER "The Khana Kitchen developers <maintainers@khanakitchen.org>" CACHE STRING
  "The Maintainer field of the .deb")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KHANA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://khanakitchen.org/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-comic-neue, fonts-noto-color-emoji, libsdl2-image-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.20.0), libsdl2-mixer-2.0-0 (>= 2.6.0)")
# Links and shared pictures are handed to xdg-open; the game plays without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
