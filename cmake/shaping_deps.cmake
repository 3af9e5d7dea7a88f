# HarfBuzz and FriBidi for the browser and Windows builds, from the prefix that
# scripts/deps-shaping.sh builds (once) beside the other libraries, under the names the
# desktop build finds Debian's by.
include(${CMAKE_CURRENT_LIST_DIR}/deps_prefix.cmake)

function(sc_shaping_deps target)
  sc_deps_prefix(prefix "HarfBuzz and FriBidi" deps-shaping.sh ${target})
  add_library(PkgConfig::HARFBUZZ STATIC IMPORTED GLOBAL)
  set_target_properties(PkgConfig::HARFBUZZ PROPERTIES
                        IMPORTED_LOCATION ${prefix}/lib/libharfbuzz.a
                        INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include/harfbuzz)
  add_library(PkgConfig::FRIBIDI STATIC IMPORTED GLOBAL)
  set_target_properties(PkgConfig::FRIBIDI PROPERTIES
                        IMPORTED_LOCATION ${prefix}/lib/libfribidi.a
                        INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include/fribidi
                        INTERFACE_COMPILE_DEFINITIONS FRIBIDI_LIB_STATIC)
endfunction()
