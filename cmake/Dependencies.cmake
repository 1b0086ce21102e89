# Third-party libraries, all from the system. scripts/packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
pkg_check_modules(Gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(Png REQUIRED IMPORTED_TARGET libpng)
# Only the tests, to write pictures that no other encoder of ours writes.
pkg_check_modules(Jpeg REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(Ffmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)

find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
add_library(MbedTls::Crypto UNKNOWN IMPORTED)
set_target_properties(MbedTls::Crypto PROPERTIES IMPORTED_LOCATION "${MBEDCRYPTO_LIBRARY}")

# Header-only, in the compiler's own system path: RapidJSON and CLI11.
