# The fixed texts of a build: who makes Voltaro, which station the third tab
# recommends, and which calculators the calculator icon may start. The defaults
# point at reserved example domains, never at a real third party.

set(VOLTARO_MAKER_URL "https://voltaro.example/" CACHE STRING "The maker's web address")
set(VOLTARO_STATION_NAME "Radio Beispielwelle" CACHE STRING "The recommended web radio station")
set(VOLTARO_STATION_URL "https://radio.example.org/" CACHE STRING "The station's web address")
set(VOLTARO_COMPANY_NAME "Voltaro-Entwickler" CACHE STRING "CompanyName of the version record")
set(VOLTARO_COPYRIGHT "Copyright © 2026 Voltaro-Entwickler" CACHE STRING "The copyright line")
set(VOLTARO_CALCULATORS "gnome-calculator;kcalc;qalculate-qt;galculator;mate-calc;xcalc"
    CACHE STRING "Calculator programs tried in this order where there is no calc.exe")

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

# The C++ side sees them as string literals.
string(REPLACE ";" "\", \"" VOLTARO_CALCULATORS_LIST "\"${VOLTARO_CALCULATORS}\"")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)
