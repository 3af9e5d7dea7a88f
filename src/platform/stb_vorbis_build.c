/* The Ogg Vorbis decoder's implementation, built once for every system the game runs on. */
#include <stb/stb_vorbis.h>
