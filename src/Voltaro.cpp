#include "TApplication.h"

int main(int argc, char* argv[])
{
    voltaro::TApplication application(argc, argv);
    return application.Run();
}
