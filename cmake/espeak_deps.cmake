# libespeak-ng for Windows and its voice data, from the prefix of scripts/deps-espeak.sh, under
# the name the desktop build finds Debian's by. The data goes beside the game's content.
include(${CMAKE_CURRENT_LIST_DIR}/deps_prefix.cmake)

function(sc_espeak_deps)
  sc_deps_prefix(prefix "espeak-ng for Windows" deps-espeak.sh windows)
  add_library(PkgConfig::ESPEAK INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::ESPEAK PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
                        INTERFACE_LINK_LIBRARIES ${prefix}/lib/libespeak-ng.a)
  set(SC_ESPEAK_DATA ${prefix}/espeak-ng-data PARENT_SCOPE)
endfunction()
