# Pictures generated at build time, the installed layout and the Debian package.
#
# An installed copy keeps its programs in bin/ and its program folder, read-only, in
# share/cauzal/: reference data, help, picture strips, tool palettes and the examples.
# The programs find that folder from their own location (../share/cauzal beside bin/),
# so an unpacked package works wherever it lies.

include(GNUInstallDirs)
set(CAUZAL_CARPETA_INSTALADA share/cauzal)

if(CAUZAL_GUI)
  # Button strips and tool palettes, drawn by the same code as the windows.
  add_executable(generar_imagenes tools/generar_imagenes.cpp)
  target_link_libraries(generar_imagenes PRIVATE cauzal_widgets)
  set_target_properties(generar_imagenes PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set(CAUZAL_IMAGENES_HECHAS ${CMAKE_BINARY_DIR}/imagenes.hechas)
  add_custom_command(
    OUTPUT ${CAUZAL_IMAGENES_HECHAS}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:generar_imagenes> ${CMAKE_BINARY_DIR}/bin
    COMMAND ${CMAKE_COMMAND} -E touch ${CAUZAL_IMAGENES_HECHAS}
    DEPENDS generar_imagenes
    COMMENT "Dibujando las tiras de botones y las paletas")
  add_custom_target(cauzal_imagenes ALL DEPENDS ${CAUZAL_IMAGENES_HECHAS})
  foreach(programa tormen cloacal)
    add_dependencies(${programa} cauzal_imagenes)
    # The icons travel inside the programs too: the window and task bar show them from a
    # build folder as well.
    target_sources(${programa} PRIVATE ${CMAKE_SOURCE_DIR}/desktop/iconos.qrc)
    set_target_properties(${programa} PROPERTIES AUTORCC ON)
  endforeach()

  install(TARGETS tormen cloacal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CAUZAL_DATOS} DESTINATION ${CAUZAL_CARPETA_INSTALADA})
  install(FILES ${CAUZAL_AYUDA} DESTINATION ${CAUZAL_CARPETA_INSTALADA}/ayuda)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CAUZAL_CARPETA_INSTALADA}/ejemplos)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ DESTINATION ${CAUZAL_CARPETA_INSTALADA}
          FILES_MATCHING PATTERN "tools*.bmp" PATTERN "TOOL*.BMP" PATTERN "tool0.bmp"
          PATTERN "ayuda" EXCLUDE)

  # Desktop entries, icons and the project file types.
  install(FILES desktop/cauzal-tormen.desktop desktop/cauzal-cloacal.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES desktop/cauzal.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  foreach(programa tormen cloacal)
    foreach(lado 16 24 32 48 64 128 256)
      install(FILES desktop/iconos/cauzal-${programa}-${lado}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps
              RENAME cauzal-${programa}.png)
    endforeach()
    install(FILES desktop/iconos/cauzal-${programa}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endforeach()
  # The README's guides and figures beside it, so its links work in an installed copy too.
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
          FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
endif()

# --- Debian package: cpack -G DEB in the build folder ---------------------------------
set(CPACK_PACKAGE_NAME cauzal)
set(CPACK_PACKAGE_VENDOR "Cauzal")
set(CPACK_PACKAGE_CONTACT "Cauzal <cauzal@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Diseño de redes de alcantarillado pluvial y sanitario")
set(CPACK_PACKAGE_DESCRIPTION
    "Two desktop programs that design and check gravity sewer networks of circular pipes:\n"
    "tormen (storm water, .ALP projects) and cloacal (sanitary, .ALS projects).")
set(CPACK_PACKAGE_INSTALL_DIRECTORY cauzal)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the display plugins of Qt, its Spanish translations (every
# dialog speaks Spanish) and a font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, shared-mime-info, desktop-file-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
