#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Appends little-endian numbers and strings to a byte vector; the bundle codecs' only way to write.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : _out(out) {}
    void U32(uint32_t v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void Str(std::string_view s) {
        U32(static_cast<uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
    void Raw(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        _out.insert(_out.end(), bytes, bytes + size);
    }

private:
    std::vector<uint8_t>& _out;
};

/// Thrown by ByteReader when a read runs past the end: the data is damaged.
class ByteUnderflow : public std::runtime_error {
public:
    ByteUnderflow() : std::runtime_error("data ends early") {}
};

/// Reads what ByteWriter wrote, never past the end it was given.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    uint32_t U32() { return Get<uint32_t>(); }
    uint64_t U64() { return Get<uint64_t>(); }
    float F32() { return Get<float>(); }
    std::string Str() {
        const uint32_t n = U32();
        Need(n);
        std::string s(reinterpret_cast<const char*>(_data + _at), n);
        _at += n;
        return s;
    }
    /// A count of items of `itemSize` bytes each, checked against what is left so that a damaged count
    /// cannot ask for a huge allocation.
    uint32_t Count(size_t itemSize) {
        const uint32_t n = U32();
        if (itemSize != 0 && n > (_size - _at) / itemSize) throw ByteUnderflow();
        return n;
    }
    size_t Left() const { return _size - _at; }

private:
    template <typename T>
    T Get() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, _data + _at, sizeof(T));
        _at += sizeof(T);
        return v;
    }
    void Need(size_t n) const {
        if (n > _size - _at) throw ByteUnderflow();
    }

    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

}  // namespace engine
