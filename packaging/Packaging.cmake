# Debian packages, built in the build tree with `cpack -G DEB`:
#   plumvale             the game (`plumvale`, `plumvale-sim`), its content pack, desktop entry,
#                        icon and AppStream metainfo
#   plumvale-timeserver  the timestamp responder, a sandboxed systemd unit and a sample HAProxy
#                        configuration in front of several responders
# Install rules that name no component belong to the game; the server's name theirs.
set(PLUMVALE_PACKAGE_MAINTAINER "Plumvale packages <packages@plumvale.org>")
set(PLUMVALE_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

# Debian wants a compressed changelog and manual pages (gzip -9n: no name or time stamp, so the bytes repeat).
set(PLUMVALE_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${PLUMVALE_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${PLUMVALE_PACKAGING_DIR}/changelog > ${PLUMVALE_CHANGELOG_GZ}
  DEPENDS ${PLUMVALE_PACKAGING_DIR}/changelog VERBATIM)
# Manual pages, compressed the same way: "<page>;<component>".
set(PLUMVALE_MAN_GZ "")
foreach(page_component "plumvale.6;game" "plumvale-sim.1;game" "plumvale-timeserver.1;timeserver")
  list(GET page_component 0 page)
  list(GET page_component 1 component)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  set(gz ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9n -c ${PLUMVALE_PACKAGING_DIR}/man/${page} > ${gz}
    DEPENDS ${PLUMVALE_PACKAGING_DIR}/man/${page} VERBATIM)
  list(APPEND PLUMVALE_MAN_GZ ${gz})
  install(FILES ${gz} DESTINATION share/man/man${section} COMPONENT ${component})
endforeach()
add_custom_target(plumvale_package_docs ALL DEPENDS ${PLUMVALE_CHANGELOG_GZ} ${PLUMVALE_MAN_GZ})

foreach(component_package "game;plumvale" "timeserver;plumvale-timeserver")
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES ${PLUMVALE_PACKAGING_DIR}/copyright ${PLUMVALE_CHANGELOG_GZ}
          DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()

install(FILES ${PLUMVALE_PACKAGING_DIR}/org.plumvale.Plumvale.metainfo.xml
        DESTINATION share/metainfo COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/plumvale COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/hosts/sim/README.md DESTINATION share/doc/plumvale
        RENAME README.sim.md COMPONENT game)

install(FILES ${PLUMVALE_PACKAGING_DIR}/plumvale-timeserver@.service
        DESTINATION /lib/systemd/system COMPONENT timeserver)
install(FILES ${PROJECT_SOURCE_DIR}/server/README.md DESTINATION share/doc/plumvale-timeserver
        COMPONENT timeserver)
install(FILES ${PLUMVALE_PACKAGING_DIR}/haproxy.cfg
        DESTINATION share/doc/plumvale-timeserver/examples COMPONENT timeserver)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plumvale)
set(CPACK_PACKAGE_VENDOR Plumvale)
set(CPACK_PACKAGE_CONTACT ${PLUMVALE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game timeserver)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLUMVALE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://plumvale.org/)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME plumvale)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The labels the game sets at run time are drawn in DejaVu Sans.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_PRE_BUILD_SCRIPTS ${PLUMVALE_PACKAGING_DIR}/MoveGameBinary.cmake)
# CPack indents the lines after the first itself.
set(CPACK_COMPONENT_GAME_DESCRIPTION
"idle coin farm game
Factories throw coins onto the field, coins of one kind merge into the next
and a swipe collects them into the score. Production goes on while the game
is closed, timed by a trusted time server.
.
This package holds the desktop game, its content pack and plumvale-sim, the
headless simulator that replays sessions recorded with plumvale --record.")

set(CPACK_DEBIAN_TIMESERVER_PACKAGE_NAME plumvale-timeserver)
set(CPACK_DEBIAN_TIMESERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_TIMESERVER_DESCRIPTION
"timestamp server of the Plumvale game
The game trusts elapsed time only from this server's answer plus the
device's monotonic uptime. This package holds the responder, a sandboxed
systemd unit with one instance per port and a sample HAProxy configuration
that puts several responders behind one address.")

include(CPack)
