#include "game/frame/save/SaveCipher.h"

#include "engine/core/Cipher.h"

#include <string>

#ifndef NORVANE_SAVE_KEY
#error "NORVANE_SAVE_KEY must be defined by the build"
#endif

namespace game {
namespace {

constexpr std::string_view SaveKey = NORVANE_SAVE_KEY;
static_assert(SaveKey.size() == engine::Cipher::KeySize, "NORVANE_SAVE_KEY must be 16 characters");

}  // namespace

std::string SaveCipher::Encode(std::string_view input) {
    return engine::Cipher::Base64Encode(engine::Cipher::AesEncrypt(SaveKey, input));
}

std::string SaveCipher::Encode(int value) {
    return Encode(std::to_string(value));
}

std::string SaveCipher::Encode(long long value) {
    return Encode(std::to_string(value));
}

std::optional<std::string> SaveCipher::Uncode(std::string_view valueDense) {
    auto sealed = engine::Cipher::Base64Decode(valueDense);
    if (!sealed) return std::nullopt;
    return engine::Cipher::AesDecrypt(SaveKey, *sealed);
}

}  // namespace game
