# The three Debian packages, one a component of KorvaInstall.cmake, made by `cpack` in a build
# folder (scripts/package: a release build and its packages).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korva-etiqueta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korva developers")
set(CPACK_PACKAGE_CONTACT "Korva developers <korva@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://korva.example.org/etiqueta")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development demo)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the binaries. The project's own libraries, which another of its packages
# may hold, are found in the build tree; the packages depend on each other by exact version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(korva_exact_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${korva_package_runtime})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION misc)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "label inquiry module for meat-packing plant ERP clients
A plug-in module that an ERP client loads into its own process: plant
operators scan the barcode on a box label and see the box's product, lot,
weights, storage place, dates, pallet, origin and whole history. Errors are
shown with the database's own translation; accounting inconsistencies are
listed in a printable report.

This package holds the module, the shared libraries it needs (in a folder
of their own), its sounds, a sample settings file and a sample translation
file for its grids.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${korva_package_development})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${korva_package_runtime} (= ${korva_exact_version}), qt6-base-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "label inquiry module - files for host screens
The label inquiry module offers its search dialogs to the other screens of
the ERP client's process. This package holds what a host developer builds
such a screen with: the headers of the search dialogs and of the form they
derive from, a CMake package (find_package(KorvaEtiqueta)) and a pkg-config
file (korva-pesquisa).")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME ${korva_package_demo})
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "${korva_package_runtime} (= ${korva_exact_version})")
set(CPACK_DEBIAN_DEMO_PACKAGE_RECOMMENDS "xvfb")
set(CPACK_DEBIAN_DEMO_PACKAGE_SUGGESTS "libqt6sql6-odbc")
set(CPACK_COMPONENT_DEMO_DESCRIPTION "label inquiry module - demo host, preflight and stand-in database
The demo host korva-host plays the ERP client: it logs in, hands its session
over to the label inquiry module and offers the module's screens. Its
--check option is the plant's preflight: it checks that the configured
database answers every statement of the module, without writing anything.

korva-hostdb creates and queries the stand-in: an SQLite file laid out as
the host's Oracle schemas, reached through an Oracle dialect adapter. The
package also holds the documentation, among it the installation guide.")

include(CPack)
