# What `cmake --install build --prefix P` puts on a Linux desktop, laid out as Debian lays
# out its games: the programs in P/lib/games/tortivane, the game folder that the launcher
# and the command start the game in, with the data linked in from P/share/games/tortivane;
# the command P/bin/tortivane; the desktop entry, the icons of the hicolor theme and the
# AppStream metainfo. The tree works from any prefix and may be moved as a whole.
set(TORT_INSTALL_EDITION "0" CACHE STRING "The edition installed: 0 English, 1 Russian")
set_property(CACHE TORT_INSTALL_EDITION PROPERTY STRINGS 0 1)
if(TORT_INSTALL_EDITION STREQUAL "1")
  set(TORT_INSTALLED_FOLDER ${GAMEDIR_RU})
elseif(TORT_INSTALL_EDITION STREQUAL "0")
  set(TORT_INSTALLED_FOLDER ${GAMEDIR})
else()
  message(FATAL_ERROR "TORT_INSTALL_EDITION is 0 (English) or 1 (Russian)")
endif()

set(TORT_GAME_DIR lib/games/tortivane)
set(TORT_DATA_DIR share/games/tortivane)
set(TORT_METAINFO_ID example.tortivane.tortivane)

# The icon at every size, drawn by the content builder.
set(TORT_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${TORT_ICON_DIR}/.icon-stamp
  COMMAND contentbuilder --source ${CMAKE_SOURCE_DIR}/content --icons ${TORT_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TORT_ICON_DIR}/.icon-stamp
  DEPENDS contentbuilder ${CONTENT_SOURCES}
  COMMENT "Drawing the desktop icons")
add_custom_target(icons ALL DEPENDS ${TORT_ICON_DIR}/.icon-stamp)

# The command finds the game folder relative to itself.
file(RELATIVE_PATH TORT_COMMAND_TO_GAME /prefix/bin /prefix/${TORT_GAME_DIR})
configure_file(${CMAKE_SOURCE_DIR}/launcher/tortivane.in ${CMAKE_BINARY_DIR}/tortivane @ONLY)

install(TARGETS game launcher RUNTIME DESTINATION ${TORT_GAME_DIR})
install(DIRECTORY ${TORT_INSTALLED_FOLDER}/data ${TORT_INSTALLED_FOLDER}/Sounds ${TORT_INSTALLED_FOLDER}/wdata
  DESTINATION ${TORT_DATA_DIR})
install(FILES ${TORT_INSTALLED_FOLDER}/website.url ${TORT_INSTALLED_FOLDER}/play.url DESTINATION ${TORT_DATA_DIR})
# The game reads its data relative to its folder: relative links keep the tree movable.
file(RELATIVE_PATH TORT_GAME_TO_DATA /prefix/${TORT_GAME_DIR} /prefix/${TORT_DATA_DIR})
install(CODE "
  set(game_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TORT_GAME_DIR}\")
  foreach(entry data Sounds wdata website.url play.url)
    message(STATUS \"Linking: \${game_dir}/\${entry}\")
    file(CREATE_LINK \"${TORT_GAME_TO_DATA}/\${entry}\" \"\${game_dir}/\${entry}\" SYMBOLIC)
  endforeach()")
install(PROGRAMS ${CMAKE_BINARY_DIR}/tortivane DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tortivane.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tortivane.metainfo.xml DESTINATION share/metainfo
  RENAME ${TORT_METAINFO_ID}.metainfo.xml)
install(DIRECTORY ${TORT_ICON_DIR}/hicolor DESTINATION share/icons)
