# The dependency rule, checked by compiling: a file that sees only a library's include root tries
# to include a header of a folder that library may not use, and must fail for exactly that
# reason. A control in each root must compile, so a broken setup cannot pass as a kept rule.
# The check targets are never part of the normal build; each test builds one.

set(BOUNDARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/boundaries)

# plumvale_boundary(<name> <library> <header> SEES|BLIND)
function(plumvale_boundary name library header expectation)
  set(src ${BOUNDARY_DIR}/${name}.cpp)
  file(WRITE ${src} "#include \"${header}\"\n")
  set(target boundary_${name})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${src})
  target_link_libraries(${target} PRIVATE ${library})
  add_test(NAME boundary.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  # The tests build in this tree: one at a time.
  set_tests_properties(boundary.${name} PROPERTIES RESOURCE_LOCK build_tree)
  if(expectation STREQUAL "BLIND")
    string(REPLACE "." "\\." escaped ${header})
    # GCC and Clang word a missing header differently.
    set_tests_properties(boundary.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${escaped}(: No such file or directory|' file not found)")
  endif()
endfunction()

plumvale_boundary(engine_sees_engine plumvale_engine engine/scene/Node.h SEES)
plumvale_boundary(engine_is_blind_to_game plumvale_engine game/core/FarmCore.h BLIND)
plumvale_boundary(engine_is_blind_to_server plumvale_engine server/TimestampServer.h BLIND)
# Third-party libraries are the engine's own business: they reach users at link time only.
plumvale_boundary(engine_users_are_blind_to_sdl plumvale_engine SDL.h BLIND)
plumvale_boundary(game_sees_game_and_engine plumvale_game game/core/FarmCore.h SEES)
plumvale_boundary(game_is_blind_to_hosts plumvale_game hosts/desktop/DesktopHost.h BLIND)
plumvale_boundary(game_is_blind_to_server plumvale_game server/TimestampServer.h BLIND)
plumvale_boundary(game_is_blind_to_tests plumvale_game tests/support/FreshStore.h BLIND)
