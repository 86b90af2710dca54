#include "engine/core/Cipher.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

void CheckKey(std::string_view key) {
    if (key.size() != Cipher::KeySize) throw std::invalid_argument("AES-128 needs a key of 16 bytes");
}

// Runs one whole pass with padding switched off: callers pad and unpad themselves, so that the rules
// are ours and visible rather than a library default.
std::optional<std::string> RunEcb(std::string_view key, std::string_view input, bool encrypt) {
    Context context(EVP_CIPHER_CTX_new());
    if (!context) throw std::runtime_error("out of memory for a cipher context");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, Bytes(key), nullptr, encrypt ? 1 : 0) !=
        1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    std::string output(input.size() + Cipher::BlockSize, '\0');
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), Bytes(output), &written, Bytes(input),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(context.get(), Bytes(output) + written, &last) != 1) return std::nullopt;
    output.resize(static_cast<size_t>(written + last));
    return output;
}

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int AlphabetIndex(char c) {
    const size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Cipher::Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> Cipher::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const size_t body = text.size() - padding;
    for (size_t i = 0; i < body; ++i)
        if (AlphabetIndex(text[i]) < 0) return std::nullopt;
    if (padding > 0) {
        // The bits the padding leaves unused in the last real character must be zero.
        const int last = AlphabetIndex(text[body - 1]);
        if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xF) != 0)) return std::nullopt;
    }
    std::string bytes(3 * (text.size() / 4), '\0');
    const int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(length) - padding);  // EVP counts the padding as zero bytes
    return bytes;
}

std::string Cipher::AesEncrypt(std::string_view key, std::string_view plain) {
    CheckKey(key);
    const size_t pad = BlockSize - plain.size() % BlockSize;
    std::string padded(plain);
    padded.append(pad, static_cast<char>(pad));
    auto cipher = RunEcb(key, padded, true);
    if (!cipher) throw std::runtime_error("AES encryption failed");
    return *cipher;
}

std::optional<std::string> Cipher::AesDecrypt(std::string_view key, std::string_view cipher) {
    CheckKey(key);
    if (cipher.empty() || cipher.size() % BlockSize != 0) return std::nullopt;
    auto plain = RunEcb(key, cipher, false);
    if (!plain) return std::nullopt;
    // Only the last byte says how much padding there is; the pad bytes before it are not read, so files
    // padded by writers that fill them with anything still open. Our own writes are full PKCS#7.
    const auto pad = static_cast<unsigned char>(plain->back());
    if (pad < 1 || pad > BlockSize) return std::nullopt;
    plain->resize(plain->size() - pad);
    return plain;
}

}  // namespace engine
