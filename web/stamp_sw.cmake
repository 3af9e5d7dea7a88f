# Writes sw.js with a cache name made from the files it keeps, so every new build replaces the
# copies that players' browsers hold. Run after the game links: cmake -DSITE=... -DSRC=... -P
file(READ ${SRC} text)
set(sum "")
foreach(f solar-cockpit.js solar-cockpit.wasm content-start.data content-rest.data page.js index.html
          sounds/mus_start.ogg sounds/mus_solar_system.ogg)
  file(MD5 ${SITE}/${f} h)
  string(APPEND sum ${h})
endforeach()
string(MD5 id "${sum}")
string(SUBSTRING ${id} 0 12 id)
string(REPLACE "@SC_WEB_BUILD_ID@" ${id} text "${text}")
file(WRITE ${SITE}/sw.js "${text}")
