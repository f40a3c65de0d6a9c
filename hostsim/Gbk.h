// Conversion between the UTF-8 of scenarios and data files and the GBK of
// the modules' texts.
#pragma once

#include <string>

namespace hostsim {

// Unconvertible input is kept byte for byte.
std::string ToGbk(const std::string& utf8);
std::string ToUtf8(const std::string& gbk);

}  // namespace hostsim
