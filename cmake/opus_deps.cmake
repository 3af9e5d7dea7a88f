# The Ogg Opus decoder for the browser and Windows builds, from the prefix that
# scripts/deps-opus.sh builds (once) beside the other libraries, under the name the desktop
# build finds Debian's by.
include(${CMAKE_CURRENT_LIST_DIR}/deps_prefix.cmake)

function(sc_opus_deps target)
  sc_deps_prefix(prefix "The Ogg Opus decoder" deps-opus.sh ${target})
  add_library(PkgConfig::OPUSFILE INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::OPUSFILE PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include;${prefix}/include/opus"
                        INTERFACE_LINK_LIBRARIES
                        "${prefix}/lib/libopusfile.a;${prefix}/lib/libopus.a;${prefix}/lib/libogg.a")
endfunction()
