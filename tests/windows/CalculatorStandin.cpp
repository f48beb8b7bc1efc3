// A stand-in for the calculator the program starts on Windows. It writes how it
// was asked to show its window, as Windows handed it over at start, to the file
// VOLTARO_STANDIN_RECORD names, and ends: one line
//   show=1 mode=1
// where show says whether a show mode was given (STARTF_USESHOWWINDOW) and mode
// is that mode (SW_SHOWNORMAL is 1). Without one, a program opens in its
// default show mode.

#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t path[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"VOLTARO_STANDIN_RECORD", path, MAX_PATH))
        return 2;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    const std::string line = "show=" + std::to_string((startup.dwFlags & STARTF_USESHOWWINDOW) ? 1 : 0)
        + " mode=" + std::to_string(startup.wShowWindow) + "\n";
    // Written beside the record and then renamed to it, so the record is never
    // read half written.
    const std::wstring written = std::wstring(path) + L".part";
    FILE* file = _wfopen(written.c_str(), L"wb");
    if (!file)
        return 1;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
    return MoveFileExW(written.c_str(), path, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
