# One place for the flags every Quenlo target shares: warnings, the code page
# of the texts, and the sanitizers. Targets link quenlo_options privately, so
# third-party code (GoogleTest) keeps its own flags.
add_library(quenlo_options INTERFACE)

target_compile_options(quenlo_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Sources are UTF-8; every text is code page 932 at run time.
    target_compile_options(quenlo_options INTERFACE -finput-charset=UTF-8 -fexec-charset=CP932)
else()
    # clang knows no execution character set but UTF-8: only the fuzz tree is
    # built with it, and its targets compare no texts.
    target_compile_options(quenlo_options INTERFACE -finput-charset=UTF-8)
endif()
target_include_directories(quenlo_options INTERFACE ${PROJECT_SOURCE_DIR})

if(QUENLO_SANITIZE)
    target_compile_options(quenlo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
    target_link_options(quenlo_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUENLO_TSAN)
    target_compile_options(quenlo_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(quenlo_options INTERFACE -fsanitize=thread)
endif()

# quenlo_add_gtest(NAME SOURCES... LIBS ...): a GoogleTest executable whose cases
# CTest discovers; in the win32 tree they run under Wine through the
# cross-compiling emulator.
function(quenlo_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quenlo_options ${ARG_LIBS} GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120
                         PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()
