# What `cmake --install` puts in place: the binary, the game data, a desktop entry, the icons
# drawn by the game from its own art, and the AppStream metainfo. The installed binary finds its
# data by TWIRQS_DATA_FROM_BINARY (see CMakeLists.txt), never in the source tree.
set(TWIRQS_APP_ID org.twirqs.Twirqs)

install(TARGETS twirqs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS twirqs_http LIBRARY DESTINATION ${TWIRQS_HTTP_MODULE_DIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/game.json DESTINATION ${CMAKE_INSTALL_DATADIR}/twirqs)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/twirqs.desktop.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TWIRQS_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/twirqs.metainfo.xml.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TWIRQS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TWIRQS_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TWIRQS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the game itself, so they need a binary that runs here.
if(NOT CMAKE_CROSSCOMPILING)
  set(TWIRQS_ICONS)
  foreach(size 64 128 256 512)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${TWIRQS_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
        $<TARGET_FILE:twirqs> --icon ${icon} --icon-size ${size} --game-data ${CMAKE_CURRENT_SOURCE_DIR}/data
      DEPENDS twirqs ${CMAKE_CURRENT_SOURCE_DIR}/data/game.json
      COMMENT "Drawing the ${size} px icon"
      VERBATIM)
    list(APPEND TWIRQS_ICONS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(twirqs_desktop_icons ALL DEPENDS ${TWIRQS_ICONS})
endif()
