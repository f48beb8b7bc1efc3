#include "app/Application.h"

#include <optional>

int main(int argc, char* argv[])
{
    std::optional<voltaro::NoDisplayGuard> guard(std::in_place);
    voltaro::Application application(argc, argv);
    guard.reset();
    return application.run();
}
