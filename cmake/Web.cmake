# The browser build's libraries: built by scripts/build-web from Debian's source packages into
# SWARMBOWL_WEB_DEPS and found there under the names the desktop build uses.
set(SWARMBOWL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Where scripts/build-web installed the browser build's libraries")
if(NOT EXISTS "${SWARMBOWL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${SWARMBOWL_WEB_DEPS}: run scripts/build-web")
endif()
# Emscripten's toolchain only searches below its find roots.
list(APPEND CMAKE_FIND_ROOT_PATH "${SWARMBOWL_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${SWARMBOWL_WEB_DEPS}")

# The game reports its failures as exceptions; everything, libraries included, is built with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The compatibility header in engine/routines uses <experimental/coroutine> on purpose.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# Emscripten's sysroot has an SDL2 package of its own that downloads SDL (-sUSE_SDL=2): never that one.
set(SDL2_DIR "${SWARMBOWL_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${SWARMBOWL_WEB_DEPS}/lib/cmake/SDL2")
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(SQLite3 REQUIRED)
# SDL2_ttf's static package leaves FreeType to the caller.
find_package(Freetype REQUIRED)
if(TARGET SDL2_ttf::SDL2_ttf-static AND NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()
if(TARGET SDL2_mixer::SDL2_mixer-static AND NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()
if(TARGET SDL2::SDL2-static AND NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# Header-only libraries: the headers the desktop build uses, copied into the prefix.
foreach(lib nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SWARMBOWL_WEB_DEPS}/include")
endforeach()
# Dear ImGui with its SDL2 and OpenGL ES 3 backends, one static library.
add_library(PkgConfig::IMGUI STATIC IMPORTED)
set_target_properties(PkgConfig::IMGUI PROPERTIES IMPORTED_LOCATION "${SWARMBOWL_WEB_DEPS}/lib/libimgui.a"
  INTERFACE_INCLUDE_DIRECTORIES "${SWARMBOWL_WEB_DEPS}/include/imgui")
# WebGL 2 comes with the compiler's own GL library: no loader.
add_library(swarm_gl INTERFACE)
target_link_options(swarm_gl INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
set(SWARMBOWL_GL_LIBS swarm_gl)
# stb: the headers from the prefix and their compiled parts built here.
set(SWARMBOWL_STB_INCLUDE "${SWARMBOWL_WEB_DEPS}/include/stb")
add_library(stb STATIC "${CMAKE_SOURCE_DIR}/cmake/web/stb.c")
target_include_directories(stb PRIVATE "${SWARMBOWL_STB_INCLUDE}")
target_compile_options(stb PRIVATE -w)

# The page around the game (-DSWARMBOWL_WEB_SHELL=FILE for another): web/shell.html, or a plain
# page while there is none. Looked up at every configure, so the page can arrive later.
if(NOT SWARMBOWL_WEB_SHELL)
  if(EXISTS "${CMAKE_SOURCE_DIR}/web/shell.html")
    set(SWARMBOWL_WEB_SHELL "${CMAKE_SOURCE_DIR}/web/shell.html")
  else()
    set(SWARMBOWL_WEB_SHELL "${CMAKE_SOURCE_DIR}/cmake/web/shell.html")
  endif()
endif()
# The page sees the data folder at /assets, and the default font where the desktop has it. The file
# packed there may be another: scripts/build-web packs a cut of the font with only the glyphs the
# game can show.
set(SWARMBOWL_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(SWARMBOWL_WEB_FONT_FILE "${SWARMBOWL_WEB_FONT}" CACHE FILEPATH "The font file packed as the game's default font")

# swarm_web_executable(target): links `target` as build/web/index.html with its .js, .wasm and .data.
function(swarm_web_executable target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=FS,callMain -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The JavaScript helpers SDL's audio calls (named in a file: their names begin with a dollar sign).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json"
    "--shell-file=${SWARMBOWL_WEB_SHELL}"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${SWARMBOWL_WEB_FONT_FILE}@${SWARMBOWL_WEB_FONT}")
  # A changed data folder, page or font relinks the game.
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files} "${SWARMBOWL_WEB_SHELL}"
                                                          "${SWARMBOWL_WEB_FONT_FILE}")
endfunction()

# swarm_web_precompile(target): the library headers nearly every file includes, parsed once per
# library instead of once per file (a third of the browser build's compile time on two cores).
function(swarm_web_precompile target)
  target_precompile_headers(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:<nlohmann/json.hpp$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<fmt/format.h$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<glm/glm.hpp$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<unordered_map$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>)
endfunction()
