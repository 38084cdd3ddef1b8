# What an installation holds besides the programs (see qinglan_program for those), and the Debian
# package that scripts/package builds from it with CPack.

install(FILES ${PROJECT_SOURCE_DIR}/schema/sqlserver.sql ${PROJECT_SOURCE_DIR}/schema/postgresql.sql
              ${PROJECT_SOURCE_DIR}/schema/demo.sql
        DESTINATION ${QINGLAN_INSTALL_DATADIR}) # also the mark of an installed program
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${CMAKE_INSTALL_DOCDIR}) # the README's pictures

qinglan_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_INSTALL_DOCDIR})

if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()

set(QINGLAN_MAINTAINER "Qinglan developers <qinglan@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qinglan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Qinglan developers")
set(CPACK_PACKAGE_CONTACT ${QINGLAN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exam-registration client, back-office tool and reviewer's window")
set(CPACK_PACKAGE_DESCRIPTION
    "Qinglan is the candidates' desktop client of an exam-registration system for
public staff-recruitment exams. A candidate creates an account with his
identity-card number and a password, fills in a five-page application with a
photo, submits it, follows his review status and prints his admission ticket.
The data lives in a SQL Server database reached through ODBC (FreeTDS), or in
an embedded SQLite file. The package holds the client, qinglan; the set-up
tool qinglan-admin, which writes the configuration and runs the back office
from the command line; and qinglan-office, the personnel department's window
for reviewing applications with their photos, seating candidates in rooms,
setting the exam's phase, exporting the list and printing admission tickets.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # qinglan_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QINGLAN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (Qt, the ODBC driver manager, SQLite, libsodium), found by
# dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SQL Server driver, the Chinese faces the windows and the ticket use, Qt's own texts in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "tdsodbc, fonts-wqy-microhei, fonts-arphic-uming, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, libsqliteodbc")
# On purge, the configuration and the embedded database that the programs wrote (packaging/postrm).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
