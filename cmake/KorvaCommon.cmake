include(GNUInstallDirs)

# Strictness shared by every target of the project. Installed, it only gives a host program
# C++20 and the headers' folder: the warnings and Qt's strictness stay the project's own.
add_library(korva_common_cfg INTERFACE)
target_compile_features(korva_common_cfg INTERFACE cxx_std_20)
set(korva_warnings -Wall -Wextra -pedantic -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor)
if(KORVA_WERROR)
    list(APPEND korva_warnings -Werror)
endif()
set(korva_qt_strictness
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
target_compile_options(korva_common_cfg INTERFACE "$<BUILD_INTERFACE:${korva_warnings}>")
target_compile_definitions(korva_common_cfg INTERFACE "$<BUILD_INTERFACE:${korva_qt_strictness}>")
target_include_directories(korva_common_cfg INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/korva>)

# The project's one version, for the programs that print it.
add_library(korva_version INTERFACE)
target_compile_definitions(korva_version INTERFACE KORVA_VERSION="${PROJECT_VERSION}")

# korva_add_test(NAME name SOURCES ... LIBS ... LABELS ...)
# One QTest executable run offscreen under CTest.
function(korva_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE korva_common_cfg Qt6::Test ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVA_SOURCE_DIR=${PROJECT_SOURCE_DIR};KORVA_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# Adds each listed subfolder; a listed folder without its CMakeLists.txt is a mistake, not a skip.
macro(korva_add_subdirectories)
    foreach(dir ${ARGN})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} is listed but has no CMakeLists.txt")
        endif()
        add_subdirectory(${dir})
    endforeach()
endmacro()

# korva_module_library(NAME name DEPS ...)
# A static library of every .cpp/.h/.ui/.qrc in the calling folder.
function(korva_module_library)
    cmake_parse_arguments(L "" "NAME" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(NOT sources)
        message(FATAL_ERROR "${L_NAME}: ${CMAKE_CURRENT_SOURCE_DIR} has no source")
    endif()
    add_library(${L_NAME} STATIC ${sources})
    set_target_properties(${L_NAME} PROPERTIES AUTOUIC ON AUTORCC ON)
    target_link_libraries(${L_NAME} PUBLIC korva_common_cfg ${L_DEPS})
endfunction()

# korva_folder_tests(LABEL label LIBS ...)
# Every tst_<name>.cpp of the calling folder becomes the test <label>_<name>.
function(korva_folder_tests)
    cmake_parse_arguments(F "" "LABEL" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    if(NOT tests)
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} has no tst_*.cpp")
    endif()
    foreach(test ${tests})
        get_filename_component(name ${test} NAME_WE)
        string(REPLACE "tst_" "" name ${name})
        korva_add_test(NAME ${F_LABEL}_${name} SOURCES ${test} LIBS ${F_LIBS} LABELS ${F_LABEL})
    endforeach()
endfunction()
