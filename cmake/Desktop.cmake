# Installs the game under any prefix: the program, its assets, the desktop entry, icons,
# AppStream metainfo and the man page; packs them into a .deb; validates the desktop files.

set(SKYBOLT_ID io.github.skybolt.Skybolt)
set(SKYBOLT_DATA_DIR ${CMAKE_INSTALL_DATADIR}/skybolt)

# Where the installed program finds its assets, relative to its own folder.
file(RELATIVE_PATH SKYBOLT_INSTALLED_ASSETS
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${SKYBOLT_DATA_DIR})
target_compile_definitions(skybolt_app PRIVATE SKYBOLT_INSTALLED_ASSETS="${SKYBOLT_INSTALLED_ASSETS}")

# A copy of the assets beside the built program, so a build tree runs (and sounds)
# wherever it is moved.
set(SKYBOLT_ASSET_FOLDERS sprites sounds icons)
set(asset_outputs)
set(asset_commands)
foreach(folder ${SKYBOLT_ASSET_FOLDERS})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/${folder}/*)
  foreach(f ${files})
    get_filename_component(name ${f} NAME)
    set(out ${CMAKE_BINARY_DIR}/assets/${folder}/${name})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
      DEPENDS ${f} VERBATIM)
    list(APPEND asset_outputs ${out})
  endforeach()
endforeach()
add_custom_target(skybolt_assets ALL DEPENDS ${asset_outputs})
add_dependencies(skybolt skybolt_assets)

# Icons: the SVG as drawn, and PNGs at the sizes desktops ask for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(SKYBOLT_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icons/skybolt.svg)
set(icon_pngs)
foreach(size 48 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/skybolt.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${SKYBOLT_ICON_SVG} -o ${png}
    DEPENDS ${SKYBOLT_ICON_SVG} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(skybolt_icons ALL DEPENDS ${icon_pngs})

configure_file(dist/${SKYBOLT_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${SKYBOLT_ID}.metainfo.xml @ONLY)
configure_file(dist/skybolt.6.in ${CMAKE_BINARY_DIR}/dist/skybolt.6 @ONLY)

install(TARGETS skybolt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(folder ${SKYBOLT_ASSET_FOLDERS})
  install(DIRECTORY assets/${folder} DESTINATION ${SKYBOLT_DATA_DIR} PATTERN "*.md" EXCLUDE)
endforeach()
install(FILES dist/${SKYBOLT_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SKYBOLT_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/dist/${SKYBOLT_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/skybolt.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB: library dependencies come from dpkg-shlibdeps; the font is found at run time.
set(CPACK_PACKAGE_NAME skybolt)
set(CPACK_PACKAGE_VENDOR "Skybolt developers")
set(CPACK_PACKAGE_CONTACT "Skybolt developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-tap flying shooter with bosses")
set(CPACK_PACKAGE_DESCRIPTION "Fly a rocket pack with one tap over a scrolling landscape and shoot the mines,\
 bombs, birds, storms and bosses that come in from the right.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

if(SKYBOLT_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME DesktopEntryIsValid
    COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/dist/${SKYBOLT_ID}.desktop)
  add_test(NAME MetainfoIsValid
    COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_BINARY_DIR}/dist/${SKYBOLT_ID}.metainfo.xml)
endif()

if(SKYBOLT_TESTS)
  target_compile_definitions(skybolt_tests PRIVATE SKYBOLT_VERSION="${PROJECT_VERSION}")
endif()

if(SKYBOLT_TESTS)
  add_test(NAME DebPackageRunsFromAnEmptyFolder
    COMMAND ${CMAKE_SOURCE_DIR}/tests/package/deb-runs.sh ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
  set_tests_properties(DebPackageRunsFromAnEmptyFolder PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)
endif()
