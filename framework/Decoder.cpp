// DecodeString: decodes stored texts once and keeps them for the library's life.
#include "DecoderGuard.h"
#include "StoredText.h"

#include "Platform.h"

#include <map>
#include <string>

volatile LONG g_decodeGuard = 0;

namespace {

char g_output[stored::kMaxPlainLength + 1];
const char g_emptyText[1] = "";

// Symbol values for every character, 0 for non-symbols.
struct SymbolTable {
    unsigned char value[256]{};
    constexpr SymbolTable() {
        for (int c = 0; c < 256; ++c) value[c] = static_cast<unsigned char>(stored::SymbolValue(static_cast<char>(c)));
    }
};
constexpr SymbolTable kSymbolTable;

std::map<std::string, std::string>& Cache() {
    // Made on the first call and destroyed when the library unloads.
    static std::map<std::string, std::string> cache;
    return cache;
}

// Takes the guard; gives up after 1000 yields.
bool TakeGuard() {
    for (int yields = 0; InterlockedExchange(&g_decodeGuard, 1) == 1;) {
        Sleep(0);
        if (++yields == kDecodeGuardYields) return false;
    }
    return true;
}

}  // namespace

const char* DecodeString(const char* encoded) {
    if (!encoded) return nullptr;
    std::map<std::string, std::string>& cache = Cache();
    if (!TakeGuard()) return g_emptyText;

    auto hit = cache.find(encoded);
    if (hit == cache.end()) {
        size_t i = 0;
        for (; i < stored::kMaxPlainLength && encoded[2 * i] != '\0' && encoded[2 * i + 1] != '\0'; ++i) {
            unsigned high = kSymbolTable.value[static_cast<unsigned char>(encoded[2 * i])];
            unsigned low = kSymbolTable.value[static_cast<unsigned char>(encoded[2 * i + 1])];
            g_output[i] = static_cast<char>(((high << 4) | low) ^ stored::KeyByte(i));
        }
        g_output[i] = '\0';
        hit = cache.emplace(encoded, std::string(g_output)).first;  // a decoded zero byte ends the text
    }
    const char* result = hit->second.c_str();
    InterlockedExchange(&g_decodeGuard, 0);
    return result;
}
