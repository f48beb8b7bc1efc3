# The fixed texts of a build: who makes Voltaro, which station the third tab
# recommends, and which calculators the calculator icon may start. The defaults
# point at reserved example domains, never at a real third party.

set(VOLTARO_MAKER_URL "https://voltaro.example/" CACHE STRING "The maker's web address")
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
foreach(address VOLTARO_MAKER_URL VOLTARO_STATION_URL)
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
# so that it names a domain the maker controls.
string(REGEX REPLACE "^https?://([^/:]+).*$" "\\1" VOLTARO_MAKER_HOST "${VOLTARO_MAKER_URL}")
string(REGEX REPLACE "^www\\." "" VOLTARO_MAKER_HOST "${VOLTARO_MAKER_HOST}")
string(REPLACE "." ";" _voltaro_host_parts "${VOLTARO_MAKER_HOST}")
list(REVERSE _voltaro_host_parts)
list(JOIN _voltaro_host_parts "." _voltaro_reversed_host)
set(VOLTARO_APP_ID "${_voltaro_reversed_host}.Voltaro" CACHE STRING
    "AppStream component id, also the name of the installed .desktop file")
if(NOT VOLTARO_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z][A-Za-z0-9_-]*)+$")
    message(FATAL_ERROR "VOLTARO_APP_ID must be a reverse-DNS name, not '${VOLTARO_APP_ID}'")
endif()
# The C++ side sees them as string literals.
string(REPLACE ";" "\", \"" VOLTARO_CALCULATORS_LIST "\"${VOLTARO_CALCULATORS}\"")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)
