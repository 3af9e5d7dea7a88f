# HarfBuzz and FriBidi for the browser and Windows builds, from the prefix that
# scripts/deps-shaping.sh builds (once) beside the other libraries, under the names the
# desktop build finds Debian's by.
function(sc_shaping_deps target)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/deps-shaping.sh ${target}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" prefix "${out}")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${prefix}/.built")
    message(FATAL_ERROR "scripts/deps-shaping.sh ${target} built no HarfBuzz and FriBidi")
  endif()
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
