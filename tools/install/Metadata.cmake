# The installed game's metadata, made from its sources at configure time: the AppStream
# metainfo (TORT_METAINFO), the manual pages in English and Russian (TORT_MAN_PAGE,
# TORT_MAN_PAGE_RU, compressed) and the changelog (TORT_CHANGELOG, compressed), with the
# releases of tools/install/releases.txt. The store screenshots are made by the target
# "screenshots" from the headless demo of both editions into build/screenshots/CODE/.
set(TORT_METADATA_DIR ${CMAKE_BINARY_DIR}/install)
set(TORT_MAINTAINER "Tortivane developers <developers@tortivane.example>")
# Where the store screenshots are published; a distribution that ships the game puts its own.
set(TORT_SCREENSHOT_URL "https://tortivane.example/screenshots" CACHE STRING
  "The address the store screenshots are published at, one folder an edition below it")
# The controls the game can be played with, as AppStream names them (pointing, keyboard,
# gamepad, touch, ...).
set(TORT_CONTROLS pointing keyboard)
# The store screenshots: NAME=FILE, FILE as the headless demo leaves it (tools/demo.sh).
# The metainfo shows them in this order, the first as the default.
set(TORT_SCREENSHOTS
  scene=autoplay/level-01-scene-1.png
  map=autoplay/level-01-map.png
  cookschool=autoplay/level-01-cookschool.png
  menu=demo-05-main-menu.png)
set(TORT_SCREENSHOT_CODES en ru)

function(xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The weekday of a date, as a changelog's date line names it (Sakamoto's method).
function(weekday year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR number "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${number} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# A changelog entry's note: "  * " and the words, wrapped before column 80.
function(changelog_note text out)
  string(REPLACE " " ";" words "${text}")
  set(result "  *")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 79)
      string(APPEND result "\n   ")
      set(line "   ")
    endif()
    string(APPEND result " ${word}")
    string(APPEND line " ${word}")
  endforeach()
  set(${out} "${result}\n" PARENT_SCOPE)
endfunction()

# The releases: their AppStream entries and the changelog.
set(releases_file ${CMAKE_CURRENT_LIST_DIR}/releases.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${releases_file})
file(STRINGS ${releases_file} release_lines ENCODING UTF-8)
set(TORT_RELEASES_XML "")
set(changelog "")
set(release_notes "")
set(newest_version "")
macro(close_release)
  if(release_version)
    string(APPEND TORT_RELEASES_XML
      "    <release version=\"${release_version}\" date=\"${release_date}\">\n"
      "      <description>\n        <ul>\n${release_items}        </ul>\n      </description>\n"
      "    </release>\n")
    weekday(${release_year} ${release_month} ${release_day} day_name)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR month_index "${release_month} - 1")
    list(GET months ${month_index} month_name)
    string(APPEND changelog
      "tortivane (${release_version}) unstable; urgency=medium\n\n${release_notes}\n"
      " -- ${TORT_MAINTAINER}  ${day_name}, ${release_day} ${month_name} ${release_year} 00:00:00 +0000\n\n")
  endif()
endmacro()
set(release_version "")
foreach(line IN LISTS release_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  elseif(line MATCHES "^release ([0-9][0-9.]*) (([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]))$")
    close_release()
    set(release_version ${CMAKE_MATCH_1})
    set(release_date ${CMAKE_MATCH_2})
    set(release_year ${CMAKE_MATCH_3})
    set(release_month ${CMAKE_MATCH_4})
    set(release_day ${CMAKE_MATCH_5})
    set(release_items "")
    set(release_notes "")
    if(NOT newest_version)
      set(newest_version ${release_version})
    endif()
  elseif(line MATCHES "^(en|ru) (.+)$" AND release_version)
    xml_escape("${CMAKE_MATCH_2}" note)
    if(CMAKE_MATCH_1 STREQUAL "en")
      string(APPEND release_items "          <li>${note}</li>\n")
      changelog_note("${CMAKE_MATCH_2}" entry)
      string(APPEND release_notes "${entry}")
    else()
      string(APPEND release_items "          <li xml:lang=\"ru\">${note}</li>\n")
    endif()
  else()
    message(FATAL_ERROR "${releases_file}: a line that is no release and no note: ${line}")
  endif()
endforeach()
close_release()
if(NOT newest_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${releases_file}: the newest release is \"${newest_version}\", the project's version "
    "${PROJECT_VERSION}: add the release's notes")
endif()
string(REGEX REPLACE "\n$" "" TORT_RELEASES_XML "${TORT_RELEASES_XML}")
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
string(REGEX MATCH "date=\"([0-9-]+)\"" ignored "${TORT_RELEASES_XML}")
set(TORT_RELEASE_DATE ${CMAKE_MATCH_1})

# The metainfo: its controls and screenshots.
set(TORT_CONTROLS_XML "")
foreach(control IN LISTS TORT_CONTROLS)
  string(APPEND TORT_CONTROLS_XML "    <control>${control}</control>\n")
endforeach()
string(REGEX REPLACE "\n$" "" TORT_CONTROLS_XML "${TORT_CONTROLS_XML}")
set(TORT_SCREENSHOT_NAMES "")
foreach(shot IN LISTS TORT_SCREENSHOTS)
  string(REGEX REPLACE "=.*" "" name "${shot}")
  list(APPEND TORT_SCREENSHOT_NAMES ${name})
  set(images "")
  foreach(code IN LISTS TORT_SCREENSHOT_CODES)
    set(language "")
    if(NOT code STREQUAL "en")
      set(language " xml:lang=\"${code}\"")
    endif()
    string(APPEND images
      "      <image type=\"source\" width=\"800\" height=\"600\"${language}>${TORT_SCREENSHOT_URL}/${code}/${name}.png</image>\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" TORT_SCREENSHOT_${name} "${images}")
endforeach()
set(TORT_METAINFO ${TORT_METADATA_DIR}/${TORT_METAINFO_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tortivane.metainfo.xml.in ${TORT_METAINFO} @ONLY)

# The changelog and the manual pages, compressed as Debian keeps them (no name or time in
# the header, so the same sources give the same bytes).
file(WRITE ${TORT_METADATA_DIR}/changelog.new "${changelog}")
configure_file(${TORT_METADATA_DIR}/changelog.new ${TORT_METADATA_DIR}/changelog COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tortivane.6.in ${TORT_METADATA_DIR}/tortivane.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tortivane.ru.6.in ${TORT_METADATA_DIR}/ru/tortivane.6 @ONLY)
set(TORT_CHANGELOG ${TORT_METADATA_DIR}/changelog.gz)
set(TORT_MAN_PAGE ${TORT_METADATA_DIR}/tortivane.6.gz)
set(TORT_MAN_PAGE_RU ${TORT_METADATA_DIR}/ru/tortivane.6.gz)
set(compressed)
foreach(file IN ITEMS ${TORT_METADATA_DIR}/changelog ${TORT_METADATA_DIR}/tortivane.6 ${TORT_METADATA_DIR}/ru/tortivane.6)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9nc ${file} > ${file}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${file}")
  list(APPEND compressed ${file}.gz)
endforeach()
add_custom_target(install_metadata ALL DEPENDS ${compressed})

# The store screenshots, from the headless demo of each edition (not part of every build:
# tools/package.sh makes them).
set(screenshot_outputs)
foreach(code IN LISTS TORT_SCREENSHOT_CODES)
  foreach(name IN LISTS TORT_SCREENSHOT_NAMES)
    list(APPEND screenshot_outputs ${CMAKE_BINARY_DIR}/screenshots/${code}/${name}.png)
  endforeach()
endforeach()
add_custom_command(OUTPUT ${screenshot_outputs}
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/install/screenshots.sh ${CMAKE_BINARY_DIR}/screenshots
    en=${GAMEDIR} ru=${GAMEDIR_RU} -- ${TORT_SCREENSHOTS}
  DEPENDS game ${GAMEDIR}/.content-stamp ${GAMEDIR_RU}/.content-stamp ${CMAKE_SOURCE_DIR}/tools/demo.sh ${CMAKE_SOURCE_DIR}/tools/demo.script
    ${CMAKE_SOURCE_DIR}/tools/install/screenshots.sh
  COMMENT "Making the store screenshots from the headless demo of both editions")
add_custom_target(screenshots DEPENDS ${screenshot_outputs})
add_dependencies(screenshots gamedir gamedir_ru)
