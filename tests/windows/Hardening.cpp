// Overruns a buffer as a fault in the program would, to show that the guards
// the Windows build compiles in catch it under Wine:
//   hardening_check copy N    copies N bytes into an 8-byte buffer (fortify's
//                             checked memcpy)
//   hardening_check stack N   writes N bytes into an 8-byte local array (the
//                             stack protector's guard at the function's end)
// Beyond 8 either stops the program (libssp's __builtin_trap, an illegal
// instruction) before it can run on with a corrupted stack; up to 8 it prints
// what it wrote.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The length comes from the command line: the compiler cannot see the overrun.
__attribute__((noinline)) void Copy(std::size_t length)
{
    char buffer[8];
    static const char text[64] = "Voltaro rechnet aus, was Strom kostet.";
    std::memcpy(buffer, text, length);
    std::printf("copied %.*s\n", static_cast<int>(length), buffer);
}

__attribute__((noinline)) void Stack(std::size_t length)
{
    char buffer[8];
    // Through a pointer the compiler knows nothing of: it would otherwise
    // stop the loop at the array's end, the rest being undefined.
    volatile char* volatile target = buffer;
    for (std::size_t i = 0; i < length; ++i)
        target[i] = 'x';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: hardening_check copy|stack LENGTH\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::size_t length = std::strtoul(argv[2], nullptr, 10);
    if (mode == "copy")
        Copy(length);
    else if (mode == "stack") {
        // The guard is checked as the function returns.
        Stack(length);
        std::printf("wrote %zu bytes\n", length);
    } else
        return 2;
    return 0;
}
