# Strictness shared by every target of the project.
add_library(korva_common_cfg INTERFACE)
target_compile_features(korva_common_cfg INTERFACE cxx_std_20)
target_compile_options(korva_common_cfg INTERFACE -Wall -Wextra -pedantic)
target_compile_definitions(korva_common_cfg INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
target_include_directories(korva_common_cfg INTERFACE ${PROJECT_SOURCE_DIR})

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

# Adds a subfolder only once it has its own CMakeLists.txt, so subsystems can land one by one.
macro(korva_add_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endmacro()
