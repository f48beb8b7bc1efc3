// Reads the version record of a Windows program the way Windows Explorer does
// (GetFileVersionInfo, VerQueryValue) and compares it with what the program
// must carry; also looks for its manifest and icon. Prints one "mismatch:" line
// per fault and exits 1 if there is any.
//   version_record_check PROGRAM.exe                  voltaro.exe's record
//   version_record_check --installer SETUP.exe NAME   the installer's:
//       described as the installation of Voltaro, NAME as its original file
//       name, and a manifest that declares DPI awareness
//   version_record_check --uninstaller Uninstall.exe  the uninstaller's: the
//       same, described as the uninstallation, named Uninstall.exe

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

// Whether the manifest (resource 1 of type 24) says the program draws itself
// at the screen's resolution, so that Windows does not blow up its pixels.
bool DeclaresDpiAwareness(HMODULE module)
{
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (bytes == nullptr)
        return false;
    const std::string manifest(bytes, SizeofResource(module, resource));
    const auto element = manifest.find("<dpiAware");
    const auto value = manifest.find('>', element);
    return element != std::string::npos && value != std::string::npos && manifest.compare(value + 1, 4, "true") == 0;
}

int wmain(int argc, wchar_t** argv)
{
    const bool forInstaller = argc == 4 && std::wstring(argv[1]) == L"--installer";
    const bool forUninstaller = argc == 3 && std::wstring(argv[1]) == L"--uninstaller";
    const bool installer = forInstaller || forUninstaller;
    if (argc != 2 && !installer) {
        std::printf("usage: version_record_check PROGRAM.exe | --installer SETUP.exe ORIGINAL-NAME"
                    " | --uninstaller Uninstall.exe\n");
        return 2;
    }
    const wchar_t* program = installer ? argv[2] : argv[1];
    const std::wstring description = forInstaller ? L"Installation von Voltaro"
        : forUninstaller                          ? L"Deinstallation von Voltaro"
                                                  : L"Berechnet Stromkosten";
    const std::wstring originalName = forInstaller ? argv[3] : forUninstaller ? L"Uninstall.exe" : L"Voltaro";
    // German (Germany); the program's texts in code page 1252, the Unicode
    // installer's in UTF-16.
    const std::wstring translation = installer ? L"0407/04B0" : L"0407/04E4";
    const std::wstring stringBlock = installer ? L"\\StringFileInfo\\040704B0\\" : L"\\StringFileInfo\\040704E4\\";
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
        if (std::wstring(found) != translation)
            Mismatch("Translation", found, translation);
    }

    const struct {
        const char* name;
        const wchar_t* expected;
    } texts[] = {
        {"FileVersion", L"2.0.2.0"},
        {"ProductVersion", L"2.0.2.0"},
        {"FileDescription", description.c_str()},
        {"OriginalFilename", originalName.c_str()},
    };
    for (const auto& text : texts) {
        const std::wstring name(text.name, text.name + std::char_traits<char>::length(text.name));
        const std::wstring found = QueryText(record, stringBlock + name);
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
        if (!installer && FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) == nullptr) {
            std::printf("mismatch: no icon group 1\n");
            ++faults;
        }
        if (installer && !DeclaresDpiAwareness(module)) {
            std::printf("mismatch: the manifest declares no DPI awareness\n");
            ++faults;
        }
        FreeLibrary(module);
    }

    if (faults == 0)
        std::printf("version record: as expected\n");
    return faults == 0 ? 0 : 1;
}
