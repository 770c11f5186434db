# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Line tables are enough for call stacks and sanitizer reports; pass -DVOKRI_DEBUG_INFO=-g for a debugger.
set(VOKRI_DEBUG_INFO -g1 CACHE STRING "The compiler's debug information flag")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 ${VOKRI_DEBUG_INFO} -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 ${VOKRI_DEBUG_INFO} -DNDEBUG")

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-missing-field-initializers # designated initialisers leave defaults out on purpose
    -Wno-restrict # g++ 12 reports it falsely inside std::string
    -ffp-contract=off # the same float results on every processor
    -fno-semantic-interposition
    -fvisibility-inlines-hidden)

set(VOKRI_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(VOKRI_SANITIZE)
    add_compile_options(-fsanitize=${VOKRI_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VOKRI_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let every checkout on a machine share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# A program that only touches an inline static of a library calls nothing in it. Were the library dropped for that,
# the program would get a private copy of the variable.
add_link_options(LINKER:--no-as-needed)
