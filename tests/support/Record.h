// A record or instance, written field by field (the tests' and the
// benchmarks' server bodies, rows and hook records).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "Bytes.h"

class Record {
public:
    explicit Record(size_t size) : m_bytes(size, '\0') {}
    Record& I8(size_t offset, int v) { return Put<int8_t>(offset, static_cast<int8_t>(v)); }
    Record& I16(size_t offset, int v) { return Put<int16_t>(offset, static_cast<int16_t>(v)); }
    Record& I32(size_t offset, int32_t v) { return Put<int32_t>(offset, v); }
    Record& U32(size_t offset, uint32_t v) { return Put<uint32_t>(offset, v); }
    // The text's bytes, without a terminator when it fills the width.
    Record& Text(size_t offset, const std::string& text) {
        std::memcpy(&m_bytes[offset], text.data(), text.size());
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }
    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(m_bytes.data()); }

private:
    template <class T>
    Record& Put(size_t offset, T v) {
        bytes::Write(m_bytes.data(), m_bytes.size(), offset, v);
        return *this;
    }
    std::string m_bytes;
};
