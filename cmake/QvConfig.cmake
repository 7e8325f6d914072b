# The shared configuration target: every target of the project links qv_config.
add_library(qv_config INTERFACE)
target_compile_features(qv_config INTERFACE cxx_std_20)
target_compile_options(qv_config INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
    # Designated initialisers that leave members at their declared defaults are the house style.
    -Wno-missing-field-initializers)
if(QV_WERROR)
    target_compile_options(qv_config INTERFACE -Werror)
endif()
if(QV_SANITIZE)
    # vptr checks give false reports across Qt's plugin boundaries; everything else stays on and fatal.
    set(_qv_san -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(qv_config INTERFACE ${_qv_san})
    target_link_options(qv_config INTERFACE ${_qv_san})
endif()
target_compile_definitions(qv_config INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)

# qv_add_test_folder(<dir> <name> LIBS ...): one GoogleTest program per test folder, so a folder's
# tests build and run on their own.
function(qv_add_test_folder dir name)
    cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT _srcs)
        return()
    endif()
    add_executable(${name} ${_srcs})
    target_link_libraries(${name} PRIVATE qv_config GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE QV_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${ARG_LABEL}")
endfunction()

# qv_link_as_program(<target>): links a program as quintavel is: the base of the user interface, the
# platform layer and the core whole, their symbols exported, so that the user interface module it loads
# on first use takes its calls into them from the program.
function(qv_link_as_program target)
    target_link_libraries(${target} PRIVATE qv_config quintavel_base)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:quintavel_base>,$<TARGET_FILE:quintavel_platform>,$<TARGET_FILE:quintavel_core>,--no-whole-archive")
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
    add_dependencies(${target} quintavel_ui quintavel_sound)
endfunction()
