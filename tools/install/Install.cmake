# What `cmake --install build --prefix P` and the Debian package put on a Linux desktop,
# laid out as Debian lays out its games: the program P/games/tortivane, which finds the
# editions' game folders relative to itself in P/share/games/tortivane/en and .../ru (the
# files both editions share byte for byte once, in .../common, linked from each); the
# desktop entry, the icons of the hicolor theme, the AppStream metainfo, the manual pages,
# the copyright and the changelog. The program and its data may move together; the desktop
# entry names the program where it was installed.
set(TORT_PROGRAM_DIR games)
set(TORT_EDITIONS_DIR share/games/tortivane)
set(TORT_METAINFO_ID example.tortivane.tortivane)
set(TORT_DOC_DIR share/doc/tortivane)
# Every folder the install makes is open to read, whatever the installer's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(RELATIVE_PATH TORT_PROGRAM_TO_EDITIONS /prefix/${TORT_PROGRAM_DIR} /prefix/${TORT_EDITIONS_DIR})
target_compile_definitions(game PRIVATE
  TORT_PROGRAM_TO_EDITIONS="${TORT_PROGRAM_TO_EDITIONS}" TORT_VERSION="${PROJECT_VERSION}")

# The icon at every size, drawn by the content builder.
set(TORT_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${TORT_ICON_DIR}/.icon-stamp
  COMMAND contentbuilder --source ${CMAKE_SOURCE_DIR}/content --icons ${TORT_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TORT_ICON_DIR}/.icon-stamp
  DEPENDS contentbuilder ${CONTENT_SOURCES}
  COMMENT "Drawing the desktop icons")
add_custom_target(icons ALL DEPENDS ${TORT_ICON_DIR}/.icon-stamp)

# The metainfo, the manual pages and the changelog, made from their sources and the
# release notes.
include(${CMAKE_CURRENT_LIST_DIR}/Metadata.cmake)

install(TARGETS game RUNTIME DESTINATION ${TORT_PROGRAM_DIR})
# A stripped install (the package's) also drops the compiler's notes, as Debian's own
# packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TORT_PROGRAM_DIR}/tortivane\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# Each edition's game folder: what the content builder made, without the programs (the
# installed program finds the folder itself) and without what a game run leaves there.
install(CODE "
  set(TORT_EDITIONS_DIR \"${TORT_EDITIONS_DIR}\")
  set(TORT_EDITION_CODES en ru)
  set(TORT_EDITION_SOURCES \"${GAMEDIR}\" \"${GAMEDIR_RU}\")
  set(TORT_EDITION_ENTRIES data Sounds wdata website.url play.url)")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallEditions.cmake)

install(CODE "
  set(TORT_ENTRY_SOURCE \"${CMAKE_SOURCE_DIR}/tools/install/tortivane.desktop.in\")
  set(TORT_ENTRY_MADE \"${CMAKE_BINARY_DIR}/install/tortivane.desktop\")
  set(TORT_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${TORT_PROGRAM_DIR}/tortivane\")
  configure_file(\"\${TORT_ENTRY_SOURCE}\" \"\${TORT_ENTRY_MADE}\" @ONLY)
  file(INSTALL \"\${TORT_ENTRY_MADE}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")")
install(FILES ${TORT_METAINFO} DESTINATION share/metainfo)
install(DIRECTORY ${TORT_ICON_DIR}/hicolor DESTINATION share/icons)
install(FILES ${TORT_MAN_PAGE} DESTINATION share/man/man6)
install(FILES ${TORT_MAN_PAGE_RU} DESTINATION share/man/ru/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${TORT_CHANGELOG} DESTINATION ${TORT_DOC_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
