// Prints the texts of a build's settings as the program sees them, one a line.

#include "BuildInfo.h"

#include <iostream>

int main()
{
    using namespace voltaro::build;
    std::cout << "DesktopId=" << DesktopId << '\n'
              << "MakerUrl=" << MakerUrl << '\n'
              << "StationName=" << StationName << '\n'
              << "StationUrl=" << StationUrl << '\n'
              << "CompanyName=" << CompanyName << '\n'
              << "Copyright=" << Copyright << '\n';
}
