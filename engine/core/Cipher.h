#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Block cipher and text encoding for files the game keeps on the device: AES-128 in ECB mode with
/// PKCS#7 padding, and standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding, no line breaks).
///
/// Stateless; every call stands alone. Bytes travel in std::string. Base64 decoding is strict: anything
/// that a conforming encoder could not have written gives nullopt rather than a best guess, so that a
/// damaged file is recognised as damaged.
class Cipher {
public:
    static constexpr size_t KeySize = 16;
    static constexpr size_t BlockSize = 16;

    static std::string Base64Encode(std::string_view bytes);
    /// Nullopt on a character outside the alphabet, a length that is not a multiple of four, misplaced
    /// "=" or non-zero bits left over in the last character.
    static std::optional<std::string> Base64Decode(std::string_view text);

    /// Enciphers `plain` with a 16-byte `key`; the result is padded to whole blocks (a full block of
    /// padding when `plain` already fills them). Throws std::invalid_argument for a key of another size.
    static std::string AesEncrypt(std::string_view key, std::string_view plain);
    /// Removes as many bytes as the last one says (1 to 16); the pad bytes before it may be anything.
    /// Nullopt when `cipher` is empty or not whole blocks, or when the last byte is 0 or above 16.
    /// Throws std::invalid_argument for a bad key size.
    static std::optional<std::string> AesDecrypt(std::string_view key, std::string_view cipher);
};

}  // namespace engine
