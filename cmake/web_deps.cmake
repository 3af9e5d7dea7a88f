# The browser build's libraries under the names the desktop build finds them by, so the layers'
# own CMake files stay the same. SDL2 and FreeType come from the prefix of scripts/deps-web.sh;
# the header-only libraries come from the build machine's Debian packages through folders that
# hold nothing else, because the machine's /usr/include would pull glibc's headers into wasm.
set(SC_WEB_PREFIX "" CACHE PATH "Prefix with SDL2 and FreeType built for emscripten (scripts/deps-web.sh)")
if(SC_WEB_PREFIX STREQUAL "")
  # Not given: the script builds the libraries (once) or names the prefix it built before.
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/deps-web.sh OUTPUT_VARIABLE out
                  RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" out "${out}")
  if(rc EQUAL 0)
    set(SC_WEB_PREFIX "${out}" CACHE PATH "" FORCE)
  endif()
endif()
if(NOT EXISTS "${SC_WEB_PREFIX}/.built")
  message(FATAL_ERROR "SC_WEB_PREFIX='${SC_WEB_PREFIX}' holds no finished build: run scripts/deps-web.sh")
endif()

set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir stb nlohmann glm)
  if(NOT EXISTS ${web_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(sc_web_sdl2 INTERFACE)
target_include_directories(sc_web_sdl2 INTERFACE ${SC_WEB_PREFIX}/include ${SC_WEB_PREFIX}/include/SDL2)
target_link_libraries(sc_web_sdl2 INTERFACE ${SC_WEB_PREFIX}/lib/libSDL2.a)
add_library(SDL2::SDL2 ALIAS sc_web_sdl2)

add_library(sc_web_freetype INTERFACE)
target_include_directories(sc_web_freetype INTERFACE ${SC_WEB_PREFIX}/include/freetype2)
target_link_libraries(sc_web_freetype INTERFACE ${SC_WEB_PREFIX}/lib/libfreetype.a)
add_library(PkgConfig::FREETYPE ALIAS sc_web_freetype)

# zlib and qrcodegen have a prefix of their own (scripts/deps-extra.sh), so adding it left the one above as it was.
include(${CMAKE_CURRENT_LIST_DIR}/deps_prefix.cmake)
sc_deps_prefix(zlib_out "zlib and qrcodegen for the browser" deps-extra.sh web)
add_library(sc_web_zlib INTERFACE)
target_include_directories(sc_web_zlib INTERFACE ${zlib_out}/include)
target_link_libraries(sc_web_zlib INTERFACE ${zlib_out}/lib/libz.a)
add_library(ZLIB::ZLIB ALIAS sc_web_zlib)
add_library(sc_web_qrcodegen INTERFACE)
target_include_directories(sc_web_qrcodegen INTERFACE ${zlib_out}/include)
target_link_libraries(sc_web_qrcodegen INTERFACE ${zlib_out}/lib/libqrcodegencpp.a)
add_library(PkgConfig::QRCODEGEN ALIAS sc_web_qrcodegen)
include(${CMAKE_CURRENT_LIST_DIR}/shaping_deps.cmake)
sc_shaping_deps(web)
include(${CMAKE_CURRENT_LIST_DIR}/opus_deps.cmake)
sc_opus_deps(web)

add_library(sc_web_headers INTERFACE)
target_include_directories(sc_web_headers SYSTEM INTERFACE ${web_include})
target_compile_definitions(sc_web_headers INTERFACE GLM_FORCE_SILENT_WARNINGS)
add_library(PkgConfig::STB ALIAS sc_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS sc_web_headers)
add_library(glm::glm ALIAS sc_web_headers)
# WebGL comes with emscripten's own GL library; nothing to load.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(sc_gl_loader INTERFACE)

# GoogleTest compiled from Debian's sources along with the tests.
if(SC_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main)
    if(NOT TARGET GTest::${t})
      add_library(GTest::${t} ALIAS ${t})
    endif()
  endforeach()
endif()

set(SC_NATIVE_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/default CACHE PATH
    "Native build whose generated content and icons the page ships")
# The folder to serve: the page, the game and its content packages.
set(SC_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
