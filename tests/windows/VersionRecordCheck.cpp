// Reads the version record of a Windows program the way Windows Explorer does
// (GetFileVersionInfo, VerQueryValue) and compares it with what the program
// must carry; also looks for its manifest and icon. Prints one "mismatch:" line
// per fault and exits 1 if there is any.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int faults = 0;

void Mismatch(const char* what, const std::wstring& found, const std::wstring& expected)
{
    std::printf("mismatch: %s is '%ls', expected '%ls'\n", what, found.c_str(), expected.c_str());
    ++faults;
}

std::wstring QueryText(std::vector<char>& record, const std::wstring& path)
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), path.c_str(), &value, &length) || value == nullptr)
        return L"(missing)";
    return std::wstring(static_cast<const wchar_t*>(value), length > 0 ? length - 1 : 0);
}

std::wstring Numbers(DWORD high, DWORD low)
{
    return std::to_wstring(HIWORD(high)) + L"," + std::to_wstring(LOWORD(high)) + L"," + std::to_wstring(HIWORD(low))
        + L"," + std::to_wstring(LOWORD(low));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::printf("usage: version_record_check PROGRAM.exe\n");
        return 2;
    }
    const wchar_t* program = argv[1];
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    if (size == 0) {
        std::printf("mismatch: no version record in %ls (error %lu)\n", program, GetLastError());
        return 1;
    }
    std::vector<char> record(size);
    if (!GetFileVersionInfoW(program, 0, size, record.data())) {
        std::printf("mismatch: version record of %ls unreadable (error %lu)\n", program, GetLastError());
        return 1;
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    if (!VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength) || fixed == nullptr) {
        std::printf("mismatch: no fixed file information\n");
        ++faults;
    } else {
        const std::wstring fileVersion = Numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        const std::wstring productVersion = Numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        if (fileVersion != L"2,0,2,0")
            Mismatch("FILEVERSION", fileVersion, L"2,0,2,0");
        if (productVersion != L"2,0,2,0")
            Mismatch("PRODUCTVERSION", productVersion, L"2,0,2,0");
    }

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT translationsLength = 0;
    if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &translationsLength)
        || translationsLength != sizeof(Translation)) {
        std::printf("mismatch: not exactly one translation\n");
        ++faults;
    } else {
        wchar_t found[16];
        std::swprintf(found, 16, L"%04X/%04X", translations->language, translations->codePage);
        if (std::wstring(found) != L"0407/04E4")
            Mismatch("Translation", found, L"0407/04E4"); // German (Germany), code page 1252
    }

    const struct {
        const char* name;
        const wchar_t* expected;
    } texts[] = {
        {"FileVersion", L"2.0.2.0"},
        {"ProductVersion", L"2.0.2.0"},
        {"FileDescription", L"Berechnet Stromkosten"},
        {"OriginalFilename", L"Voltaro"},
    };
    for (const auto& text : texts) {
        const std::wstring name(text.name, text.name + std::char_traits<char>::length(text.name));
        const std::wstring found = QueryText(record, L"\\StringFileInfo\\040704E4\\" + name);
        if (found != text.expected)
            Mismatch(text.name, found, text.expected);
    }

    // The manifest and the icon, as the loader and the shell look for them.
    HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        std::printf("mismatch: %ls cannot be opened for its resources\n", program);
        ++faults;
    } else {
        if (FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) == nullptr) {
            std::printf("mismatch: no manifest (resource 1 of type 24)\n");
            ++faults;
        }
        if (FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) == nullptr) {
            std::printf("mismatch: no icon group 1\n");
            ++faults;
        }
        FreeLibrary(module);
    }

    if (faults == 0)
        std::printf("version record: as expected\n");
    return faults == 0 ? 0 : 1;
}
