# Packages made with CPack (`cpack` in the build directory, after a build):
#   Linux:   a .deb (tarvel-launcher) and a .tar.gz of the same tree (bin/, lib/tarvel/,
#            share/doc/tarvel-launcher/), which works wherever it is unpacked;
#   Windows: a .zip of one folder: the executable with the demo's profile, icon,
#            configuration, .bat and classes, and the guide's example in hello\.
set(CPACK_PACKAGE_NAME TarvelLauncher)
set(CPACK_PACKAGE_VENDOR "TarvelLauncher")
set(CPACK_PACKAGE_CONTACT "TarvelLauncher developers <tarvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR "DEB;TGZ")

  set(CPACK_DEBIAN_PACKAGE_NAME tarvel-launcher)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Starts a Java application inside its own process.\n The launcher finds an installed Java runtime, creates a Java VM in-process through the JNI invocation interface, calls the application's main class and then sits in the desktop tray (Qt 6) as the application's handle, or runs in console mode without a desktop.")
  # The libraries the executable and the Qt module link (Qt 6 widgets among them) are
  # found by dpkg-shlibdeps; the Qt platform plugins draw on the display and xdg-utils
  # opens the files of Edit Logs and Edit Configuration.
  find_program(TARVEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(TARVEL_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, qt6-qpa-plugins, xdg-utils")
  endif()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-jre-headless | java-runtime-headless")
  # The icon maker and the desktop-entry writer are Python 3 scripts.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3")
endif()

include(CPack)
