# Every third-party library, as an imported target. Those without a usable CMake config come through pkg-config.
find_package(PkgConfig REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS thread system date_time filesystem)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

function(mw_pkg target)
  pkg_check_modules(${target}_PC REQUIRED IMPORTED_TARGET ${ARGN})
  add_library(mw::${target} ALIAS PkgConfig::${target}_PC)
endfunction()

mw_pkg(tinyxml tinyxml)
mw_pkg(physfs physfs)
mw_pkg(devil IL ILU)
mw_pkg(vorbisfile vorbisfile vorbis ogg)
mw_pkg(openal openal)
mw_pkg(collada collada-dom-141)
mw_pkg(lua lua5.1-c++)

# vorbisfile's header otherwise defines unused static callback tables in every file that includes it.
target_compile_definitions(PkgConfig::vorbisfile_PC INTERFACE OV_EXCLUDE_STATIC_CALLBACKS)
