// Prints what a user sees of a program's windows, for the tests under Wine,
// which have no accessibility interface to read them through: each visible
// top-level window of the given title with its frame (whether it can be
// resized or maximised), then each visible control with its class, whether a
// box is ticked, and its text. UTF-8, one line each:
//   window "Installation von Voltaro" sizable=0 maximizable=0
//   control Button [x] "Voltaro starten"
// Exits 1 when no such window is shown.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void Print(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring Text(HWND window)
{
    // Asked with a time limit: a window that hangs must not hang the test.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return L"";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(copied);
    return text;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    std::wstring line = L"control " + std::wstring(className) + L" ";
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const LONG_PTR kind = style & BS_TYPEMASK;
    if (std::wstring(className) == L"Button" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX))
        line += SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"[x] " : L"[ ] ";
    Print(line + L"\"" + Text(control) + L"\"\n");
    return TRUE;
}

struct Search {
    const wchar_t* title;
    int found;
};

BOOL CALLBACK PrintWindow(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<Search*>(parameter);
    // The title as the system keeps it, which asks no other program. NSIS's
    // pages add a blank to it.
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    std::wstring trimmed(title);
    trimmed.erase(trimmed.find_last_not_of(L' ') + 1);
    if (!IsWindowVisible(window) || trimmed != search.title)
        return TRUE;
    ++search.found;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    Print(L"window \"" + std::wstring(search.title) + L"\" sizable=" + ((style & WS_THICKFRAME) ? L"1" : L"0")
          + L" maximizable=" + ((style & WS_MAXIMIZEBOX) ? L"1" : L"0") + L"\n");
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::printf("usage: window_texts TITLE\n");
        return 2;
    }
    Search search{argv[1], 0};
    EnumWindows(PrintWindow, reinterpret_cast<LPARAM>(&search));
    return search.found > 0 ? 0 : 1;
}
