// A stand-in for the program on Windows, where the window cannot be built here:
// the real core behind a plain main, linked with the program's resources. It
// reads its argument as a field's text and writes the number back, then rounded
// to hundredths as a result is shown; a text that is not a number gives the text
// of the application error box.

#include "Numbers.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: voltaro_standin TEXT\n");
        return 2;
    }
    try {
        const double value = voltaro::TextToNumber(argv[1]);
        std::printf("%s\n", voltaro::NumberToText(value).c_str());
        std::printf("%s\n", voltaro::NumberToText(voltaro::RoundHundredths(1, value)).c_str());
        return 0;
    } catch (const voltaro::FloatError& error) {
        std::printf("%s\n", voltaro::ApplicationErrorText(error.what()).c_str());
        return 1;
    }
}
