# What `cmake --install` puts beside the programs (installed by the root file into bin/ and libexec/) so that the
# desktop knows it: the menu entry, the day-file type and its icons, the metainfo, the man page, the
# licence and the help pages; and the Debian package that CPack makes of it.
include(GNUInstallDirs)

set(MW_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(MW_IMAGES ${CMAKE_SOURCE_DIR}/resources/images)

install(FILES ${MW_PACKAGING}/mealwright.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MW_PACKAGING}/mealwright-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME mealwright.xml)

# Icons: app-<n>.png is the program, document-<n>.png a day file, each n × n pixels.
set(MW_HICOLOR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
file(GLOB MW_ICONS CONFIGURE_DEPENDS ${MW_IMAGES}/app-*.png ${MW_IMAGES}/document-*.png)
foreach(icon IN LISTS MW_ICONS)
  get_filename_component(name ${icon} NAME_WE)
  if(NOT name MATCHES "^(app|document)-([0-9]+)$")
    continue()
  endif()
  set(size ${CMAKE_MATCH_2})
  if(CMAKE_MATCH_1 STREQUAL "app")
    install(FILES ${icon} DESTINATION ${MW_HICOLOR}/${size}x${size}/apps RENAME mealwright.png)
  else()
    install(FILES ${icon} DESTINATION ${MW_HICOLOR}/${size}x${size}/mimetypes
      RENAME application-x-mealwright-day.png)
  endif()
endforeach()
install(FILES ${MW_IMAGES}/mealwright.svg DESTINATION ${MW_HICOLOR}/scalable/apps)

# The man page, compressed as Debian expects (-n: no time stamp, so the package is reproducible).
set(MW_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/ath.1.gz)
add_custom_command(OUTPUT ${MW_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${MW_PACKAGING}/ath.1 ${CMAKE_BINARY_DIR}/packaging/ath.1
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/ath.1
  DEPENDS ${MW_PACKAGING}/ath.1
  VERBATIM)
add_custom_target(mw_man_page ALL DEPENDS ${MW_MAN_PAGE})
install(FILES ${MW_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The software centre's description of the program.
install(FILES ${MW_PACKAGING}/mealwright.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME org.example.mealwright.metainfo.xml)

# Documentation: the README, the licence in Debian's machine-readable form, the changelog (gzipped as
# Debian expects of a native package) and the help pages (the program shows its own compiled-in copy),
# which doc-base registers with the desktop's documentation browsers.
set(MW_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/mealwright)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${MW_PACKAGING}/copyright DESTINATION ${MW_DOCDIR})
set(MW_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${MW_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${MW_PACKAGING}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${MW_PACKAGING}/changelog
  VERBATIM)
add_custom_target(mw_changelog ALL DEPENDS ${MW_CHANGELOG})
install(FILES ${MW_CHANGELOG} DESTINATION ${MW_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/help/ DESTINATION ${MW_DOCDIR}/help
  FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "*.png" PATTERN "*.svg")
# The doc-base entry names the pages where the package puts them (/usr).
install(FILES ${MW_PACKAGING}/mealwright.doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base
  RENAME mealwright)

# ---------------------------------------------------------------- Debian package
install(FILES ${MW_PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME mealwright)
# A stripped install (as CPack makes it) also drops the compilers' version notes, as Debian's own
# packaging does.
set(MW_INSTALLED_PROGRAMS ${CMAKE_INSTALL_BINDIR}/ath ${MW_WINDOW_PROGRAM_DIR}/${MW_WINDOW_PROGRAM})
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${MW_INSTALLED_PROGRAMS})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mealwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Mealwright developers")
set(CPACK_PACKAGE_CONTACT "Mealwright developers <mealwright@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record what you eat in a day and analyse its nutrients")
# Debian's extended description: lines of at most 80 columns, as they are to be shown.
set(CPACK_PACKAGE_DESCRIPTION
  "Mealwright records the menu of a day in six meals, picked from a built-in
database of 643 foods and from your own foods and recipes, and analyses
fifteen nutrients against the recommended daily amounts for your profile.
It charts and prints the analysis, finds foods by name, nutrient and group,
analyses the day as a food pyramid, generates well-balanced menus, and
offers health calculators, a weight control planner and weight and diet
trackers. A day is kept as a MenuDay document (*.ffa).")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the program's own links; Qt's platform plugins are loaded at run time, so
# dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
