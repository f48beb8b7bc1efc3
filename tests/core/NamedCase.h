#pragma once

// What every row of the core's test tables has: a unique name as its first
// member, which GoogleTest prints for the row and puts into the test's name.
// The rows are plain aggregates, so the tables bind every value by name.

#include <concepts>
#include <ostream>
#include <string>

namespace voltaro::test {

template <typename Row>
concept NamedCase = requires(const Row& row) {
    { row.name } -> std::convertible_to<const char*>;
};

// A test file brings this in beside its rows (using test::PrintTo), where
// GoogleTest's lookup finds it and prefers it to its own byte dump.
template <NamedCase Row>
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

// The row's name as the test's name.
inline constexpr auto RowName = [](const auto& info) { return std::string(info.param.name); };

} // namespace voltaro::test
