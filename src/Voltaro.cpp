#include "TApplication.h"

#include <optional>

int main(int argc, char* argv[])
{
    std::optional<voltaro::NoDisplayGuard> guard(std::in_place);
    voltaro::TApplication application(argc, argv);
    guard.reset();
    return application.Run();
}
