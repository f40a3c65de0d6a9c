// Every two-byte GBK code through ToUtf8, and every character of the basic
// multilingual plane through ToGbk, one line each in hex: the stand-in's text
// conversion as a table, so that its Linux and Windows forms can be compared.
#pragma once

#include <cstdio>
#include <string>

#include "Gbk.h"

inline std::string GbkTable() {
    std::string table;
    auto hex = [&table](const std::string& bytes) {
        char digits[3];
        for (unsigned char c : bytes) {
            std::snprintf(digits, sizeof digits, "%02x", c);
            table += digits;
        }
    };
    for (int code = 0x8000; code <= 0xFFFF; ++code) {
        std::string gbk{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        hex(gbk);
        table += ' ';
        hex(hostsim::ToUtf8(gbk));
        table += '\n';
    }
    for (unsigned point = 0x80; point <= 0xFFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) continue;  // no characters
        std::string utf8;
        if (point < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (point >> 6)), static_cast<char>(0x80 | (point & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xE0 | (point >> 12)), static_cast<char>(0x80 | ((point >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (point & 0x3F))};
        }
        hex(utf8);
        table += ' ';
        hex(hostsim::ToGbk(utf8));
        table += '\n';
    }
    return table;
}
