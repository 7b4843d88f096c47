# SPDX-License-Identifier: GPL-3.0-or-later
# The package's version, the first line of debian/changelog, must be the project's (a Debian
# revision after a dash aside): cmake -DCHANGELOG=… -DVERSION=… -P version_check.cmake
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^[a-z0-9.+-]+ \\(([^)-]+)(-[^)]*)?\\)")
    message(FATAL_ERROR "no version in the first line of ${CHANGELOG}: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG} says ${CMAKE_MATCH_1}, the project says ${VERSION}")
endif()
message(STATUS "debian/changelog and the project agree on ${VERSION}")
