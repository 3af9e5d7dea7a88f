# libespeak-ng for Windows and its voice data, from the prefix of scripts/deps-espeak.sh, under
# the name the desktop build finds Debian's by. The data goes beside the game's content.
function(sc_espeak_deps)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/deps-espeak.sh windows
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" prefix "${out}")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${prefix}/.built")
    message(FATAL_ERROR "scripts/deps-espeak.sh windows built no espeak-ng")
  endif()
  add_library(PkgConfig::ESPEAK INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::ESPEAK PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
                        INTERFACE_LINK_LIBRARIES ${prefix}/lib/libespeak-ng.a)
  set(SC_ESPEAK_DATA ${prefix}/espeak-ng-data PARENT_SCOPE)
endfunction()
