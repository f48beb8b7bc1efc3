// The core tests run under the locale their environment names, as the program
// does once Qt has started it, so that a reader or writer that follows the
// process locale shows up in the runs under a comma and a point locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

class ProcessLocale : public testing::Environment {
public:
    void SetUp() override
    {
        const bool taken = std::setlocale(LC_ALL, "") != nullptr;
        // A locale that is not installed leaves everything in "C": the run fails
        // instead of passing without the locale it was meant for.
        const char* numeric = std::getenv("VOLTARO_EXPECT_LC_NUMERIC");
        if (!numeric)
            return;
        EXPECT_TRUE(taken) << "the locale of LC_ALL, LC_NUMERIC or LANG is not installed";
        EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), numeric);
        const char* point = std::getenv("VOLTARO_EXPECT_DECIMAL_POINT");
        EXPECT_EQ(std::string(std::localeconv()->decimal_point), point ? point : "");
    }
};

[[maybe_unused]] testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new ProcessLocale);

} // namespace
