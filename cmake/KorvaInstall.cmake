# What a plant and a host developer install, in three components that become the Debian packages
# (KorvaPackage.cmake): runtime (the module and the libraries it needs, sounds, sample settings),
# development (headers, CMake package, pkg-config file) and demo (demo host, stand-in tools, docs).
# Libraries live in a folder of their own so none meets the system's; every RUNPATH is relative
# to $ORIGIN, so an installed tree can be moved.
include(CMakePackageConfigHelpers)

set(KORVA_LIBDIR ${CMAKE_INSTALL_LIBDIR}/korva)
set(KORVA_DATADIR ${CMAKE_INSTALL_DATADIR}/korva)
set(KORVA_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/KorvaEtiqueta)
# Before 1.0 every minor version may change the libraries' interface.
set(KORVA_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
file(RELATIVE_PATH korva_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/korva)

# The module's libraries, the search dialogs' and the form library among them.
set(korva_runtime_libraries
    korva_platform_settings korva_platform_localtime korva_sqltext korva_platform_guard
    korva_platform_i18n korva_platform_db korva_platform_ui korva_pesquisa)
# The stand-in: the demo host's and the tools' only; the first two serve the backend a host
# program may offer too.
set(korva_standin_libraries korva_oracle_adapter korva_hostdb)
set(korva_demo_libraries ${korva_standin_libraries} korva_hostdb_generator)

foreach(library ${korva_runtime_libraries} ${korva_demo_libraries} korva_standin_backend)
    set_target_properties(${library} PROPERTIES
        VERSION ${PROJECT_VERSION} SOVERSION ${KORVA_SOVERSION} INSTALL_RPATH "$ORIGIN")
endforeach()
# The handler library calls nothing of the C library itself; a shared library links it all the
# same, as every library of a package must.
target_link_options(korva_platform_guard PRIVATE LINKER:--no-as-needed)
# The host loads the module by its plain name.
set_target_properties(korva_etiqueta PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(korva-host korva-hostdb korva-virtual-reader PROPERTIES
    INSTALL_RPATH "$ORIGIN/${korva_bin_to_lib}")
target_compile_definitions(korva_host_core PRIVATE
    KORVA_INSTALLED_MODULE_DIR="${korva_bin_to_lib}")

install(TARGETS korva_common_cfg ${korva_runtime_libraries} EXPORT KorvaEtiquetaTargets
    LIBRARY DESTINATION ${KORVA_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
install(TARGETS korva_etiqueta LIBRARY DESTINATION ${KORVA_LIBDIR} COMPONENT runtime)
install(TARGETS korva_hostdb_generator
    LIBRARY DESTINATION ${KORVA_LIBDIR} COMPONENT demo NAMELINK_SKIP)
install(TARGETS ${korva_standin_libraries} EXPORT KorvaEtiquetaStandInTargets
    LIBRARY DESTINATION ${KORVA_LIBDIR} COMPONENT demo NAMELINK_SKIP)
install(TARGETS korva_standin_backend EXPORT KorvaEtiquetaStandInTargets
    LIBRARY DESTINATION ${KORVA_LIBDIR} COMPONENT demo NAMELINK_COMPONENT demo)
install(TARGETS korva-host korva-hostdb korva-virtual-reader
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)

# The headers a host's screens include: the search dialogs, the form they derive from and the
# data-access layer, with what those include, and nothing else.
set(korva_public_headers
    search/C_PesquisaGlobal.h search/C_PesquisaGlobal2.h search/C_PesquisaGlobal5.h
    search/C_PesquisaGlobal5Report.h search/ControlesPesquisa.h search/ControlesPesquisaPorCampo.h
    search/Predicado.h search/TextoPesquisa.h search/pgStyle.h
    platform/ui/Form.h platform/ui/FormTypes.h platform/ui/Forward.h
    # The data-access layer, for the host's connection and a screen's own queries.
    platform/db/Database.h platform/db/DatabaseHandle.h platform/db/Field.h platform/db/FieldType.h
    platform/db/Forward.h platform/db/Param.h platform/db/ParamDirection.h platform/db/ParamList.h
    platform/db/Query.h)
foreach(header ${korva_public_headers})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korva/${folder}
        COMPONENT development)
endforeach()
install(FILES hostdb/backend/StandInBackend.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korva/hostdb/backend COMPONENT demo)

install(EXPORT KorvaEtiquetaTargets NAMESPACE KorvaEtiqueta::
    DESTINATION ${KORVA_CMAKEDIR} COMPONENT development)
install(EXPORT KorvaEtiquetaStandInTargets NAMESPACE KorvaEtiqueta::
    DESTINATION ${KORVA_CMAKEDIR} COMPONENT demo)
configure_package_config_file(cmake/KorvaEtiquetaConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KorvaEtiquetaConfig.cmake INSTALL_DESTINATION ${KORVA_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorvaEtiquetaConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorvaEtiquetaConfig.cmake
    ${PROJECT_BINARY_DIR}/KorvaEtiquetaConfigVersion.cmake
    DESTINATION ${KORVA_CMAKEDIR} COMPONENT development)

# pkg-config files find their prefix from where they lie, as the CMake package does.
file(RELATIVE_PATH korva_pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
foreach(pc korva-pesquisa korva-standin)
    configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/korva-pesquisa.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/korva-standin.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT demo)

# Data: sounds, the sample settings and translation file.
set(KORVA_SOUNDS_DIR ${CMAKE_INSTALL_FULL_DATADIR}/korva/sounds)
configure_file(dist/korva.ini.in ${PROJECT_BINARY_DIR}/korva.ini @ONLY)
install(FILES dist/sounds/Ok.wav dist/sounds/Erro.wav
    DESTINATION ${KORVA_DATADIR}/sounds COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/korva.ini dist/traducaodevexpress.ini
    DESTINATION ${KORVA_DATADIR} COMPONENT runtime)

# Each package's copyright and changelog; the changelog's newest entry is this version's.
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog korva_changelog_head LIMIT_COUNT 1)
if(NOT korva_changelog_head MATCHES "^korva-etiqueta \\(${PROJECT_VERSION}-")
    message(FATAL_ERROR "dist/changelog has no entry for ${PROJECT_VERSION}: ${korva_changelog_head}")
endif()
# gzip -n: no name or time in the header, so the same changelog gives the same file.
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/dist/changelog
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
set(korva_package_runtime korva-etiqueta)
set(korva_package_development korva-etiqueta-dev)
set(korva_package_demo korva-etiqueta-demo)
foreach(component runtime development demo)
    set(package ${korva_package_${component}})
    install(FILES dist/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    # The packages go to plants, never to Debian's archive: their first entry closes no bug there.
    file(WRITE ${PROJECT_BINARY_DIR}/lintian/${package}
        "# A plant's package, never uploaded to Debian: no Debian bug to close.\n"
        "${package}: initial-upload-closes-no-bugs\n")
    install(FILES ${PROJECT_BINARY_DIR}/lintian/${package}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
endforeach()
foreach(page korva-host korva-hostdb korva-virtual-reader)
    execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/dist/man/${page}.1
        OUTPUT_FILE ${PROJECT_BINARY_DIR}/${page}.1.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${PROJECT_BINARY_DIR}/${page}.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT demo)
endforeach()
install(FILES README.md docs/hostdb.md docs/install.md docs/report.md docs/serial.md
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korva-etiqueta-demo COMPONENT demo)
