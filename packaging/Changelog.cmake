# SPDX-License-Identifier: MIT
# The CHANGELOG at the root is the one account of what each version brought.
# From it come the Debian changelog of the package and the <releases> of the
# AppStream metadata; its newest version must be the project's version, so
# the package, the metadata and the history never tell different versions.
#
# Its form: a line "VERSION (YYYY-MM-DD)" opens a version, newest first; each
# point of it starts with "- ", and its further lines are indented by two
# spaces.

# The English weekday and month names a Debian changelog date wants, for a
# date of the proleptic Gregorian calendar.
function(vexlo_rfc2822_date year month day out)
  set(y ${year})
  if(month LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
    math(EXPR shifted "${month} + 9")
  else()
    math(EXPR shifted "${month} - 3")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR year_of_era "${y} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  # 1 January 1970 was a Thursday.
  math(EXPR weekday "(${days} + 4) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

function(vexlo_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Reads changelog_file; writes the Debian changelog of package to
# debian_changelog, signed by maintainer, and sets releases_xml to the
# <release> elements of the AppStream metadata.
function(vexlo_read_changelog changelog_file package maintainer debian_changelog releases_xml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_file})
  file(READ ${changelog_file} content)
  # CMake lists split at semicolons and pair brackets: keep both out of the
  # way while the text is cut into lines.
  string(REPLACE ";" "@SEMICOLON@" content "${content}")
  string(REPLACE "[" "@OPEN@" content "${content}")
  string(REPLACE "]" "@CLOSE@" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")

  set(versions)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(REPLACE "@SEMICOLON@" ";" line "${line}")
    string(REPLACE "@OPEN@" "[" line "${line}")
    string(REPLACE "@CLOSE@" "]" line "${line}")
    if(line MATCHES "^([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      set(version ${CMAKE_MATCH_1})
      list(APPEND versions ${version})
      set(date_${version} "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
      # Numbers, so the day reads "5 Dec" rather than "05 Dec".
      math(EXPR month "${CMAKE_MATCH_3}")
      math(EXPR day "${CMAKE_MATCH_4}")
      vexlo_rfc2822_date(${CMAKE_MATCH_2} ${month} ${day} rfc_${version})
      set(points_${version} 0)
      unset(point)
    elseif(line MATCHES "^- (.+)$" AND DEFINED version)
      math(EXPR point "${points_${version}} + 1")
      set(points_${version} ${point})
      set(point_${version}_${point} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ].*)$" AND DEFINED point)
      string(APPEND point_${version}_${point} "\n${CMAKE_MATCH_1}")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${changelog_file}:${line_number}: cannot read \"${line}\"")
    endif()
  endforeach()

  if(NOT versions)
    message(FATAL_ERROR "${changelog_file} names no version")
  endif()
  list(GET versions 0 newest)
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog_file} ends at version ${newest}, the project is at ${PROJECT_VERSION}: "
                        "add what ${PROJECT_VERSION} brings to it")
  endif()

  set(debian "")
  set(xml "")
  foreach(version IN LISTS versions)
    if(points_${version} EQUAL 0)
      message(FATAL_ERROR "${changelog_file}: version ${version} says nothing of what it brought")
    endif()
    string(APPEND debian "${package} (${version}) unstable; urgency=medium\n\n")
    string(APPEND xml "    <release version=\"${version}\" date=\"${date_${version}}\">\n"
                      "      <description>\n        <ul>\n")
    foreach(point RANGE 1 ${points_${version}})
      set(text "${point_${version}_${point}}")
      string(REPLACE "\n" "\n    " indented "${text}")
      string(APPEND debian "  * ${indented}\n")
      string(REPLACE "\n" " " joined "${text}")
      vexlo_xml_escape("${joined}" joined)
      string(APPEND xml "          <li>${joined}</li>\n")
    endforeach()
    string(APPEND debian "\n -- ${maintainer}  ${rfc_${version}}\n\n")
    string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
  endforeach()
  string(STRIP "${debian}" debian)
  file(WRITE ${debian_changelog} "${debian}\n")
  string(STRIP "${xml}" xml)
  set(${releases_xml} "${xml}" PARENT_SCOPE)
endfunction()
