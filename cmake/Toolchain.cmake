if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Brask needs clang 19 or later (GCC 12 destroys the temporaries of a co_await operand twice). "
                        "Configure with: cmake --preset default")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# With these settings all checkouts on a machine share one cache. Precompiled headers would defeat it.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()

add_compile_options(-g1 -ffp-contract=off -fno-math-errno -Wall -Wextra -Wno-missing-field-initializers -Werror)
# The standard library's own stable_sort calls a deprecated function, and clang blames the caller.
add_compile_options(-Wno-deprecated-declarations)
# Debug sections are compressed: they are two thirds of each program, and CI builds two trees of them.
add_link_options(-fuse-ld=mold LINKER:--as-needed LINKER:--compress-debug-sections=zlib)

set(BRASK_SANITIZER none CACHE STRING "none, address, thread or fuzzer")
set(address_checks -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
if(BRASK_SANITIZER STREQUAL "none")
    add_compile_options(-O2)
else()
    if(BRASK_SANITIZER STREQUAL "address")
        set(checks ${address_checks})
    elseif(BRASK_SANITIZER STREQUAL "thread")
        set(checks -fsanitize=thread)
    elseif(BRASK_SANITIZER STREQUAL "fuzzer")
        set(checks ${address_checks} -fsanitize=fuzzer-no-link)
    else()
        message(FATAL_ERROR "Unknown BRASK_SANITIZER: ${BRASK_SANITIZER}")
    endif()
    add_compile_options(-O1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS ${checks})
    add_link_options(${checks})
endif()
