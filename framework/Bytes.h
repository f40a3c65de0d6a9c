// Little-endian reads and writes of packed records at fixed offsets.
//
// Records from the host and the server, item instances and request payloads
// are byte buffers. Every access names its buffer's length, and an access that
// would leave the buffer reads as zero and writes nothing, so a short or
// hostile record can never be read or written past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace bytes {

// True when [offset, offset + width) lies inside a buffer of `size` bytes.
constexpr bool Fits(size_t size, size_t offset, size_t width) { return offset <= size && width <= size - offset; }

template <class T>
inline T Read(const void* buffer, size_t size, size_t offset) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    if (buffer && Fits(size, offset, sizeof(T))) std::memcpy(&value, static_cast<const unsigned char*>(buffer) + offset, sizeof(T));
    return value;  // the targets are little-endian, as the records are
}

template <class T>
inline bool Write(void* buffer, size_t size, size_t offset, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!buffer || !Fits(size, offset, sizeof(T))) return false;
    std::memcpy(static_cast<unsigned char*>(buffer) + offset, &value, sizeof(T));
    return true;
}

inline uint8_t U8(const void* b, size_t size, size_t offset) { return Read<uint8_t>(b, size, offset); }
inline int8_t I8(const void* b, size_t size, size_t offset) { return Read<int8_t>(b, size, offset); }
inline uint16_t U16(const void* b, size_t size, size_t offset) { return Read<uint16_t>(b, size, offset); }
inline int16_t I16(const void* b, size_t size, size_t offset) { return Read<int16_t>(b, size, offset); }
inline uint32_t U32(const void* b, size_t size, size_t offset) { return Read<uint32_t>(b, size, offset); }
inline int32_t I32(const void* b, size_t size, size_t offset) { return Read<int32_t>(b, size, offset); }
inline float F32(const void* b, size_t size, size_t offset) { return Read<float>(b, size, offset); }

// A text field of `width` bytes at `offset`: its characters up to the first
// zero or the field's end, whichever comes first; copied into `out` (of
// outSize bytes, always terminated). Returns the number of characters copied.
inline size_t Text(const void* buffer, size_t size, size_t offset, size_t width, char* out, size_t outSize) {
    if (!out || outSize == 0) return 0;
    out[0] = '\0';
    if (!buffer || offset >= size) return 0;
    if (width > size - offset) width = size - offset;
    const char* field = static_cast<const char*>(buffer) + offset;
    size_t length = 0;
    while (length < width && length + 1 < outSize && field[length] != '\0') ++length;
    std::memcpy(out, field, length);
    out[length] = '\0';
    return length;
}

// Copies `count` bytes into the buffer at `offset` when they fit.
inline bool Copy(void* buffer, size_t size, size_t offset, const void* from, size_t count) {
    if (!buffer || !from || !Fits(size, offset, count)) return false;
    std::memcpy(static_cast<unsigned char*>(buffer) + offset, from, count);
    return true;
}

// A bounded view of one record: the buffer and its length travel together.
class View {
public:
    constexpr View() = default;
    constexpr View(const void* data, size_t size) : m_data(static_cast<const unsigned char*>(data)), m_size(data ? size : 0) {}

    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool Has(size_t offset, size_t width) const { return m_data && Fits(m_size, offset, width); }

    uint8_t U8(size_t offset) const { return bytes::U8(m_data, m_size, offset); }
    int8_t I8(size_t offset) const { return bytes::I8(m_data, m_size, offset); }
    uint16_t U16(size_t offset) const { return bytes::U16(m_data, m_size, offset); }
    int16_t I16(size_t offset) const { return bytes::I16(m_data, m_size, offset); }
    uint32_t U32(size_t offset) const { return bytes::U32(m_data, m_size, offset); }
    int32_t I32(size_t offset) const { return bytes::I32(m_data, m_size, offset); }
    float F32(size_t offset) const { return bytes::F32(m_data, m_size, offset); }
    size_t Text(size_t offset, size_t width, char* out, size_t outSize) const {
        return bytes::Text(m_data, m_size, offset, width, out, outSize);
    }
    // The sub-record [offset, offset + width), cut to what the view holds.
    View Sub(size_t offset, size_t width) const {
        if (!m_data || offset >= m_size) return View();
        return View(m_data + offset, width < m_size - offset ? width : m_size - offset);
    }

private:
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

// A bounded writer over a request payload or a writable record.
class Writer {
public:
    Writer(void* data, size_t size) : m_data(static_cast<unsigned char*>(data)), m_size(data ? size : 0) {}

    unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool U8(size_t offset, uint8_t v) const { return Write(m_data, m_size, offset, v); }
    bool I8(size_t offset, int8_t v) const { return Write(m_data, m_size, offset, v); }
    bool U16(size_t offset, uint16_t v) const { return Write(m_data, m_size, offset, v); }
    bool I16(size_t offset, int16_t v) const { return Write(m_data, m_size, offset, v); }
    bool U32(size_t offset, uint32_t v) const { return Write(m_data, m_size, offset, v); }
    bool I32(size_t offset, int32_t v) const { return Write(m_data, m_size, offset, v); }
    bool F32(size_t offset, float v) const { return Write(m_data, m_size, offset, v); }
    bool Bytes(size_t offset, const void* from, size_t count) const { return Copy(m_data, m_size, offset, from, count); }
    // Writes `text` at `offset` as a zero-ended text, cut so that it and its
    // zero end inside the buffer. Returns the number of characters written.
    size_t Text(size_t offset, const char* text) const {
        if (!m_data || offset >= m_size) return 0;
        size_t room = m_size - offset - 1;
        size_t length = 0;
        if (text)
            while (length < room && text[length] != '\0') ++length;
        if (length) std::memcpy(m_data + offset, text, length);
        m_data[offset + length] = '\0';
        return length;
    }
    // Zeroes [offset, offset + count), cut to the buffer.
    void Zero(size_t offset, size_t count) const {
        if (!m_data || offset >= m_size) return;
        std::memset(m_data + offset, 0, count < m_size - offset ? count : m_size - offset);
    }

private:
    unsigned char* m_data;
    size_t m_size;
};

}  // namespace bytes
