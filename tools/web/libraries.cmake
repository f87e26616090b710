# The libraries of the browser version, static, from the sysroot that tools/web/libraries.sh
# built (KHANA_WEB_SYSROOT). Named as the desktop's find_package calls name them, so the
# engine's modules link the same targets on both. Each one is passed by its file: a bare
# -lSDL2_mixer would be taken for emscripten's downloading port of it.
if(NOT KHANA_WEB_SYSROOT OR NOT EXISTS "${KHANA_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "KHANA_WEB_SYSROOT must name the sysroot of tools/web/libraries.sh")
endif()
set(web_lib "${KHANA_WEB_SYSROOT}/lib")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${KHANA_WEB_SYSROOT}/include/SDL2;${KHANA_WEB_SYSROOT}/include"
  INTERFACE_LINK_LIBRARIES "${web_lib}/libSDL2_ttf.a;${web_lib}/libSDL2_image.a;${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2.a;${web_lib}/libharfbuzz.a;${web_lib}/libfreetype.a;${web_lib}/libpng16.a;${web_lib}/libz.a")

# One library each, its headers in the sysroot's include folder: target, then library file.
foreach(pair IN ITEMS "box2d::box2d=libbox2d.a" "SQLite::SQLite3=libsqlite3.a")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 target)
  list(GET pair 1 file)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${KHANA_WEB_SYSROOT}/include"
    INTERFACE_LINK_LIBRARIES "${web_lib}/${file}")
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${KHANA_WEB_SYSROOT}/include")

# The browser runs exceptions through JavaScript (a scene-data fault is one); everything
# else is as the desktop's release build.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
