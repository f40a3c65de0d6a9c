/*
 * Converts text between UTF-8 and GBK through iconv without ever reporting failure. Bytes that
 * cannot be converted pass through as they are, and the whole text comes back unchanged if no
 * converter can be opened.
 */
#include "Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace hostsim {

namespace {

std::string Convert(const char* to, const char* from, const std::string& text) {
    if (text.empty()) return text;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    // Four output bytes per input byte leave ample room for either direction.
    std::vector<char> out(text.size() * 4 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    std::string result;
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            // Keep a byte that does not convert and go on after it.
            result.append(out.data(), static_cast<size_t>(outPtr - out.data()));
            // An invalid or cut-off sequence gives up one byte, copied raw, so each round shortens
            // the input and the loop ends. The output converted so far is saved first to keep the
            // order.
            result += *in++;
            --inLeft;
            outPtr = out.data();
            outLeft = out.size();
        } else {
            break;
        }
    }
    result.append(out.data(), static_cast<size_t>(outPtr - out.data()));
    iconv_close(cd);
    return result;
}

}  // namespace

std::string ToGbk(const std::string& utf8) { return Convert("GBK", "UTF-8", utf8); }
std::string ToUtf8(const std::string& gbk) { return Convert("UTF-8", "GBK", gbk); }

}  // namespace hostsim
