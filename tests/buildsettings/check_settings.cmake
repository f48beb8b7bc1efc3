# One case of the build settings: configures the core alone (no Qt) with the
# case's settings in a scratch folder, then either compiles and runs a program
# that prints the texts as the code sees them, or expects the configure to stop
# with the case's message. A packaging case configures the whole build and
# reads the texts back as CPack does.
#   cmake -DCASE=... -DSOURCE_DIR=... -DSCRATCH=... -DGENERATOR=... -DCXX=... -P check_settings.cmake

# The settings a case does not name keep their defaults. Each is one argument
# of its own: a list could not carry a text that ends in a backslash.
set(maker_url "https://voltaro.example/")
set(app_id "")
set(station_name "Radio Beispielwelle")
set(company_name "Voltaro-Entwickler")
set(copyright "Copyright © 2026 Voltaro-Entwickler")
set(source_url "https://voltaro.example/source/")
# The core alone, without Qt, unless the case needs the whole build.
set(core_only ON)

# Texts that end a C++ string literal or start an escape in it, a trailing
# backslash among them.
if(CASE STREQUAL "awkward_texts")
    set(station_name [=[Radio "Zweiklang" \ Süd]=])
    set(company_name [=[C:\Firma\]=])
    set(copyright [=[© 2026 "Strom \"&\" Co." \n\\]=])
    set(expected [=[DesktopId=example.voltaro.Voltaro
MakerUrl=https://voltaro.example/
StationName=Radio "Zweiklang" \ Süd
StationUrl=https://radio.example.org/
CompanyName=C:\Firma\
Copyright=© 2026 "Strom \"&\" Co." \n\\
]=])
# The same company in the whole build: CPack reads it back from a file of its own.
elseif(CASE STREQUAL "awkward_company_in_the_package")
    set(core_only OFF)
    set(company_name [=[C:\Firma\ "Strom & Co" $HOME]=])
    set(package_vendor [=[C:\Firma\ "Strom & Co" $HOME]=])
    set(package_maintainer [=[C:\Firma\ "Strom & Co" $HOME <voltaro@voltaro.example>]=])
# An IP host is fine once the application id is given.
elseif(CASE STREQUAL "ip_host_with_own_id")
    set(maker_url "http://192.168.0.1/")
    set(app_id "org.example.Voltaro")
    set(expected [=[DesktopId=org.example.Voltaro
MakerUrl=http://192.168.0.1/
StationName=Radio Beispielwelle
StationUrl=https://radio.example.org/
CompanyName=Voltaro-Entwickler
Copyright=Copyright © 2026 Voltaro-Entwickler
]=])
elseif(CASE STREQUAL "ip_host")
    set(maker_url "http://192.168.0.1/")
    set(error [=[VOLTARO_MAKER_URL 'http://192.168.0.1/' has an IP address as its host, and the application id is made from the maker's host name]=])
elseif(CASE STREQUAL "ip_host_with_port")
    set(maker_url "https://10.0.0.1:8443/voltaro")
    set(error [=[VOLTARO_MAKER_URL 'https://10.0.0.1:8443/voltaro' has an IP address as its host]=])
# A host part that starts with a digit gives no valid id.
elseif(CASE STREQUAL "host_part_starting_with_digit")
    set(maker_url "https://www.1und1.example/")
    set(error [=[VOLTARO_APP_ID 'example.1und1.Voltaro', made from the host of VOLTARO_MAKER_URL 'https://www.1und1.example/', is no reverse-DNS name]=])
# The software centre's addresses open web pages only, as the window's do.
elseif(CASE STREQUAL "source_url_not_a_web_page")
    set(source_url "file:///usr/share/doc/voltaro/")
    set(error [=[VOLTARO_SOURCE_URL must be an http:// or https:// address, not 'file:///usr/share/doc/voltaro/']=])
else()
    message(FATAL_ERROR "no case '${CASE}'")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
        -DVOLTARO_CORE_ONLY=${core_only} -DBUILD_TESTING=OFF "-DVOLTARO_MAKER_URL=${maker_url}" "-DVOLTARO_APP_ID=${app_id}"
        "-DVOLTARO_STATION_NAME=${station_name}" "-DVOLTARO_COMPANY_NAME=${company_name}"
        "-DVOLTARO_COPYRIGHT=${copyright}" "-DVOLTARO_SOURCE_URL=${source_url}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
# CMake wraps long messages; compare them as one line.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")

if(DEFINED error)
    if(status EQUAL 0)
        message(FATAL_ERROR "fault: the configure was accepted, expected: ${error}")
    endif()
    string(FIND "${flat}" "${error}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "fault: expected the message\n  ${error}\ngot\n${output}")
    endif()
    message(STATUS "refused as expected: ${error}")
    return()
endif()

if(NOT status EQUAL 0)
    message(FATAL_ERROR "fault: the configure failed\n${output}")
endif()

if(DEFINED package_vendor)
    # A text CPack cannot read back is an error, not a warning.
    cmake_policy(SET CMP0010 NEW)
    include(${SCRATCH}/CPackConfig.cmake)
    if(NOT CPACK_PACKAGE_VENDOR STREQUAL package_vendor)
        message(FATAL_ERROR "fault: CPack reads the vendor as\n  ${CPACK_PACKAGE_VENDOR}\nexpected\n  ${package_vendor}")
    endif()
    if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL package_maintainer)
        message(FATAL_ERROR "fault: CPack reads the maintainer as\n  ${CPACK_DEBIAN_PACKAGE_MAINTAINER}\n"
            "expected\n  ${package_maintainer}")
    endif()
    return()
endif()
execute_process(
    COMMAND ${CXX} -std=c++20 -I${SCRATCH}/generated ${CMAKE_CURRENT_LIST_DIR}/PrintBuildInfo.cpp
        -o ${SCRATCH}/print_build_info
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "fault: the settings do not compile\n${output}")
endif()
execute_process(COMMAND ${SCRATCH}/print_build_info RESULT_VARIABLE status OUTPUT_VARIABLE printed)
if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
    message(FATAL_ERROR "fault: the program sees\n${printed}\nexpected\n${expected}")
endif()
