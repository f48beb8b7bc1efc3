# The fixed texts of a build: who makes Voltaro, which station the third tab
# recommends, and which calculators the calculator icon may start. The defaults
# point at reserved example domains, never at a real third party.

set(VOLTARO_MAKER_URL "https://voltaro.example/" CACHE STRING "The maker's web address")
set(VOLTARO_BUGS_URL "https://voltaro.example/bugs/" CACHE STRING "Where users report faults")
set(VOLTARO_SOURCE_URL "https://voltaro.example/source/" CACHE STRING "Where the source can be read")
set(VOLTARO_STATION_NAME "Radio Beispielwelle" CACHE STRING "The recommended web radio station")
set(VOLTARO_STATION_URL "https://radio.example.org/" CACHE STRING "The station's web address")
set(VOLTARO_COMPANY_NAME "Voltaro-Entwickler" CACHE STRING "CompanyName of the version record")
set(VOLTARO_COPYRIGHT "Copyright © 2026 Voltaro-Entwickler" CACHE STRING "The copyright line")
if(WIN32)
    set(_voltaro_calculators "calc.exe")
else()
    set(_voltaro_calculators "gnome-calculator;kcalc;qalculate-qt;galculator;mate-calc;xcalc")
endif()
set(VOLTARO_CALCULATORS "${_voltaro_calculators}"
    CACHE STRING "Calculator programs tried in this order; the first one installed is started")

# A link must only ever open a web page: no file, no program, no other scheme.
foreach(address VOLTARO_MAKER_URL VOLTARO_STATION_URL VOLTARO_BUGS_URL VOLTARO_SOURCE_URL)
    if(NOT "${${address}}" MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[^ \"\\\\]*)?$")
        message(FATAL_ERROR "${address} must be an http:// or https:// address, not '${${address}}'")
    endif()
endforeach()
foreach(program IN LISTS VOLTARO_CALCULATORS)
    if(NOT program MATCHES "^[A-Za-z0-9._+-]+$")
        message(FATAL_ERROR "VOLTARO_CALCULATORS holds '${program}': only plain program names are allowed")
    endif()
endforeach()

# A reverse-DNS name for menus and software centres, made from the maker's host
# so that it names a domain the maker controls, unless given.
set(VOLTARO_APP_ID "" CACHE STRING
    "AppStream component id, also the name of the installed .desktop file (empty: made from the maker's host)")
string(REGEX REPLACE "^https?://([^/:]+).*$" "\\1" VOLTARO_MAKER_HOST "${VOLTARO_MAKER_URL}")
string(REGEX REPLACE "^www\\." "" VOLTARO_MAKER_HOST "${VOLTARO_MAKER_HOST}")
if(VOLTARO_APP_ID STREQUAL "")
    if(VOLTARO_MAKER_HOST MATCHES "^[0-9.]+$")
        message(FATAL_ERROR "VOLTARO_MAKER_URL '${VOLTARO_MAKER_URL}' has an IP address as its host, and the "
            "application id is made from the maker's host name (https://voltaro.example/ gives "
            "example.voltaro.Voltaro): an IP address names no domain to make it from. Give the maker's address "
            "with a host name, or set VOLTARO_APP_ID yourself (e.g. -DVOLTARO_APP_ID=org.example.Voltaro).")
    endif()
    string(REPLACE "." ";" _voltaro_host_parts "${VOLTARO_MAKER_HOST}")
    list(REVERSE _voltaro_host_parts)
    list(JOIN _voltaro_host_parts "." _voltaro_reversed_host)
    set(VOLTARO_APP_ID "${_voltaro_reversed_host}.Voltaro")
    set(_voltaro_app_id_origin ", made from the host of VOLTARO_MAKER_URL '${VOLTARO_MAKER_URL}',")
endif()
if(NOT VOLTARO_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z][A-Za-z0-9_-]*)+$")
    message(FATAL_ERROR "VOLTARO_APP_ID '${VOLTARO_APP_ID}'${_voltaro_app_id_origin} is no reverse-DNS name: "
        "two or more parts joined by dots, each starting with a letter and holding only letters, digits, _ and -.")
endif()

# The C++ side sees them as string literals: a backslash or a quote in a text
# must not end the literal or start an escape, nor a line break the line.
function(voltaro_cxx_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()
foreach(setting MAKER_URL STATION_NAME STATION_URL COMPANY_NAME COPYRIGHT APP_ID)
    voltaro_cxx_string(VOLTARO_CXX_${setting} "${VOLTARO_${setting}}")
endforeach()
string(REPLACE ";" "\", \"" VOLTARO_CALCULATORS_LIST "\"${VOLTARO_CALCULATORS}\"")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)
