# Run by CPack after the files are staged and before they are packed: Debian keeps a game's
# own binary in /usr/games (plumvale finds its content pack at ../share/plumvale/content from
# there as from /usr/bin). `cmake --install` keeps it in PREFIX/bin.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/plumvale")
foreach(binary ${staged})
  get_filename_component(bin_dir ${binary} DIRECTORY)
  file(MAKE_DIRECTORY ${bin_dir}/../games)
  file(RENAME ${binary} ${bin_dir}/../games/plumvale)
endforeach()
