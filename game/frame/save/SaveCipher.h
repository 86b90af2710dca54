#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The save file's text form: UTF-8 text enciphered with AES-128 (ECB, PKCS#7) under the build's save
/// key, then written as one line of standard Base64. The key is the build setting NORVANE_SAVE_KEY; it
/// never leaves this file's implementation, and nothing here logs.
class SaveCipher {
public:
    static std::string Encode(std::string_view input);
    static std::string Encode(int value);
    static std::string Encode(long long value);
    /// The text back, or nullopt when `valueDense` is not Base64 of whole cipher blocks with full padding.
    static std::optional<std::string> Uncode(std::string_view valueDense);
};

}  // namespace game
