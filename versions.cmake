# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# The version of each program, written here and nowhere else.
#
# Sorafumi: as its About box shows it after "Ver."; also the version of this
# CMake project.
set(SORAFUMI_VERSION "2.06.0")
# The day that version was released: the manual pages' date and the
# AppStream release's (NEWS and debian/changelog name the same version).
set(SORAFUMI_RELEASE_DATE "2027-01-04")
# Kesumi: the FileVersion and ProductVersion texts of its version record.
# The record's version numbers are made from it, four of them (0.01 gives
# 0.1.0.0).
set(KESUMI_VERSION "0.01")

string(REPLACE "." ";" _kesumi_parts "${KESUMI_VERSION}")
set(KESUMI_VERSION_NUMBER "")
foreach(_index RANGE 3)
  list(LENGTH _kesumi_parts _count)
  set(_number 0)
  if(_index LESS _count)
    list(GET _kesumi_parts ${_index} _part)
    math(EXPR _number "${_part}")
  endif()
  list(APPEND KESUMI_VERSION_NUMBER ${_number})
endforeach()
string(REPLACE ";" "." KESUMI_VERSION_NUMBER "${KESUMI_VERSION_NUMBER}")
