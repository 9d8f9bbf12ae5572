# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# The SIMD levels that this build holds: scalar always; SSE2, AVX2 and
# AVX-512 on x86-64 unless SORAFUMI_SIMD is off. Which one runs is chosen at
# run time (decoder/simd/simd_level.h).
set(SORAFUMI_SIMD_LEVELS scalar)
if(SORAFUMI_SIMD AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  list(APPEND SORAFUMI_SIMD_LEVELS sse2 avx2 avx512)
endif()

# Compiles `sources` once for each level into `target`: each compilation
# with exactly one of SORAFUMI_ISA_SCALAR, SORAFUMI_ISA_SSE2,
# SORAFUMI_ISA_AVX2 and SORAFUMI_ISA_AVX512 defined (decoder/simd/region.h
# says what such a file looks like), and with the usage requirements of the
# `LINKS` targets.
#   sorafumi_sources_per_simd_level(<target> SOURCES <file>... [LINKS <target>...])
function(sorafumi_sources_per_simd_level target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  foreach(level IN LISTS SORAFUMI_SIMD_LEVELS)
    string(TOUPPER ${level} LEVEL)
    set(objects ${target}_${level})
    add_library(${objects} OBJECT ${arg_SOURCES})
    target_compile_definitions(${objects} PRIVATE SORAFUMI_ISA_${LEVEL})
    target_include_directories(${objects} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${objects} PRIVATE ${arg_LINKS})
    set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
  endforeach()
endfunction()

# Tells `target` and whatever uses it which levels the build holds:
# SORAFUMI_HAVE_SSE2, SORAFUMI_HAVE_AVX2 and SORAFUMI_HAVE_AVX512, for the
# dispatch (decoder/simd/dispatch.h) and the choice of level.
function(sorafumi_publish_simd_levels target)
  foreach(level IN LISTS SORAFUMI_SIMD_LEVELS)
    if(NOT level STREQUAL "scalar")
      string(TOUPPER ${level} LEVEL)
      target_compile_definitions(${target} PUBLIC SORAFUMI_HAVE_${LEVEL})
    endif()
  endforeach()
endfunction()
