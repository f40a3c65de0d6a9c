// GetPrivateProfileStringA over plain INI files: "[section]" headers and
// "key=value" lines, names compared without regard to case, blanks around
// names and values ignored, ';' starting a comment line.
#include "PlatformHost.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string g_profileFolder;

std::string Trim(const std::string& text) {
    // Including '\r' lets files with Windows line ends give clean names and values.
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string ProfilePath(const char* file) {
    std::string name(file);
    // A separator of either kind marks a path, which is used as given, even a relative one.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return name;
    if (g_profileFolder.empty()) return name;
    return g_profileFolder + "/" + name;
}

DWORD CopyOut(const std::string& value, char* out, DWORD size) {
    if (!out || size == 0) return 0;
    // One byte is kept for the terminator: "window" into a size of 5 stores "wind" and returns 4.
    DWORD count = static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
    std::memcpy(out, value.data(), count);
    out[count] = '\0';
    return count;
}

}  // namespace

extern "C" {

DWORD GetPrivateProfileStringA(const char* app, const char* key, const char* fallback, char* out, DWORD size,
                               const char* file) {
    // The fallback stands when the file cannot be opened or the key is not found. Unlike a value
    // from the file, it is not trimmed.
    std::string result = fallback ? fallback : "";
    if (app && key && file) {
        std::ifstream in(ProfilePath(file));
        std::string line;
        bool inSection = false;
        while (std::getline(in, line)) {
            std::string text = Trim(line);
            if (text.empty() || text[0] == ';') continue;
            if (text.front() == '[') {
                size_t close = text.find(']');
                // Each header decides anew, so a section split over several places is searched in
                // all of them. A header without ']' ends the current section.
                inSection = close != std::string::npos && SameName(Trim(text.substr(1, close - 1)), app);
                continue;
            }
            size_t equals = text.find('=');
            if (inSection && equals != std::string::npos && SameName(Trim(text.substr(0, equals)), key)) {
                // Only the first '=' separates, so "a=b=c" gives "b=c". A key with nothing after
                // '=' gives an empty result, not the fallback, and the first matching key wins.
                result = Trim(text.substr(equals + 1));
                break;
            }
        }
    }
    return CopyOut(result, out, size);
}

void PlatformSetProfileFolder(const char* folder) { g_profileFolder = folder ? folder : ""; }

}  // extern "C"
