# The third-party libraries of the Windows build, from the prefix scripts/deps-windows.sh
# builds, under the same target names the native build uses.
if(NOT SC_WINDOWS_PREFIX OR NOT EXISTS ${SC_WINDOWS_PREFIX}/.built)
  message(FATAL_ERROR "SC_WINDOWS_PREFIX must name a prefix built by scripts/deps-windows.sh "
                      "(the windows preset runs it: cmake --preset windows)")
endif()

# SDL's own package names its static library SDL2::SDL2 too.
find_package(SDL2 CONFIG REQUIRED PATHS ${SC_WINDOWS_PREFIX} NO_DEFAULT_PATH)

find_package(freetype CONFIG REQUIRED PATHS ${SC_WINDOWS_PREFIX} NO_DEFAULT_PATH)
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::FREETYPE INTERFACE freetype)

# zlib and qrcodegen have a prefix of their own (scripts/deps-extra.sh), so adding it left the one above as it was.
include(${CMAKE_CURRENT_LIST_DIR}/deps_prefix.cmake)
sc_deps_prefix(zlib_out "zlib and qrcodegen for Windows" deps-extra.sh windows)
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${zlib_out}/lib/libz.a
                      INTERFACE_INCLUDE_DIRECTORIES ${zlib_out}/include)
add_library(PkgConfig::QRCODEGEN STATIC IMPORTED)
set_target_properties(PkgConfig::QRCODEGEN PROPERTIES IMPORTED_LOCATION ${zlib_out}/lib/libqrcodegencpp.a
                      INTERFACE_INCLUDE_DIRECTORIES ${zlib_out}/include)
include(${CMAKE_CURRENT_LIST_DIR}/shaping_deps.cmake)
sc_shaping_deps(windows)
include(${CMAKE_CURRENT_LIST_DIR}/opus_deps.cmake)
sc_opus_deps(windows)
include(${CMAKE_CURRENT_LIST_DIR}/espeak_deps.cmake)
sc_espeak_deps()

# stb as a library (like Debian's libstb) and the header-only libraries, copied from the build
# machine's packages.
add_library(PkgConfig::STB STATIC IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES IMPORTED_LOCATION ${SC_WINDOWS_PREFIX}/lib/libstb.a)
target_include_directories(PkgConfig::STB INTERFACE ${SC_WINDOWS_PREFIX}/include
                                                    ${SC_WINDOWS_PREFIX}/include/stb)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SC_WINDOWS_PREFIX}/include)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${SC_WINDOWS_PREFIX}/include)

# The generated OpenGL 3.3 core loader; GL itself is the system's opengl32.dll.
add_library(sc_gl_loader STATIC IMPORTED)
set_target_properties(sc_gl_loader PROPERTIES IMPORTED_LOCATION ${SC_WINDOWS_PREFIX}/lib/libglad.a
                      INTERFACE_INCLUDE_DIRECTORIES ${SC_WINDOWS_PREFIX}/include)
target_link_libraries(sc_gl_loader INTERFACE opengl32)

set(GTest_DIR ${SC_WINDOWS_PREFIX}/lib/cmake/GTest)

# Programs land beside the content folder, as they do in the zip and the installed game.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The game and the monkey have SDL's main (wide command line to UTF-8); the game is a window
# program, with its icon, version information and manifest. Set once every target exists.
function(sc_windows_programs)
  foreach(t solar-cockpit solar-monkey)
    target_link_libraries(${t} PRIVATE SDL2::SDL2main)
  endforeach()
  set_target_properties(solar-cockpit PROPERTIES WIN32_EXECUTABLE ON)

  # The icon is made of the same drawn sizes the Linux desktop gets.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(SC_ICO ${CMAKE_BINARY_DIR}/solar-cockpit.ico)
  set(pngs)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND pngs ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${SC_APP_ID}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${SC_ICO}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py ${SC_ICO} ${pngs}
    DEPENDS icons ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py
    COMMENT "Packing the Windows icon"
    VERBATIM)
  add_custom_target(windows_icon DEPENDS ${SC_ICO})
  add_dependencies(solar-cockpit windows_icon)
  set(SC_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/solar-cockpit.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/solar-cockpit.rc.in
                 ${CMAKE_BINARY_DIR}/solar-cockpit.rc @ONLY)
  target_sources(solar-cockpit PRIVATE ${CMAKE_BINARY_DIR}/solar-cockpit.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/solar-cockpit.rc PROPERTIES
                              OBJECT_DEPENDS "${SC_ICO};${SC_MANIFEST}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sc_windows_programs)
