#pragma once

// What every row of the core's test tables has: a unique name, which
// GoogleTest prints for the row and puts into the test's name.

#include <ostream>
#include <string>

namespace voltaro::test {

// The base of a table's row type Row: PrintTo takes the row type itself, so
// GoogleTest picks it over its own byte dump.
template <typename Row>
struct NamedCase {
    const char* name;

    friend void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
};

// The row's name as the test's name.
inline constexpr auto RowName = [](const auto& info) { return std::string(info.param.name); };

} // namespace voltaro::test
