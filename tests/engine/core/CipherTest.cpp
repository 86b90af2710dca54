/*
 * Checks Base64 and AES against known vectors, by round trips and with malformed input. The
 * decoders answer with an optional, so an empty result and a refusal are different outcomes and
 * are tested apart. FromHex turns the vectors into bytes, and RawBlock encrypts a block whose last
 * bytes the test picks, which lets it show the decoder padding that AesEncrypt would not write
 * itself.
 */
#include "engine/core/Cipher.h"

#include <gtest/gtest.h>

#include <string>

using engine::Cipher;

namespace {

std::string FromHex(std::string_view hex) {
    std::string bytes;
    // Digits are read in pairs, so a single one left at the end is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// The ECB image of one raw block: the first block of a padded encryption is the block alone.
std::string RawBlock(std::string_view key, std::string_view block) {
    return Cipher::AesEncrypt(key, block).substr(0, 16);
}

}  // namespace

TEST(Cipher, Base64MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(Cipher::Base64Encode(plain), text);
        EXPECT_EQ(Cipher::Base64Decode(text), plain) << text;
    }
    // 256 bytes are 85 groups of three and one left over, so this covers zero bytes, high bytes
    // and a padded end at once.
    const std::string everyByte = [] {
        std::string s;
        for (int i = 0; i < 256; ++i)
            s.push_back(static_cast<char>(i));
        return s;
    }();
    EXPECT_EQ(Cipher::Base64Decode(Cipher::Base64Encode(everyByte)), everyByte);
}

TEST(Cipher, Base64RefusesWhatNoEncoderWrites) {
    // "Zh==" has the right shape, but h is 33 and its low four bits, which belong to no byte, are
    // not zero; "f" encodes with g, which is 32. "Zm9=" fails likewise in its low two bits.
    for (const char* bad :
         {"Zg=", "Zh==", "Zm9=", "Z===", "=Zm9", "Zm=v", "Zm9v====", "Zm9v\n", "Zm 9", "Zm9v-_AA"})
        EXPECT_FALSE(Cipher::Base64Decode(bad).has_value()) << bad;
}

TEST(Cipher, AesMatchesTheStandardVectors) {
    const struct {
        const char* key;
        const char* plain;
        const char* cipher;
    } vectors[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
         "3ad77bb40d7a3660a89ecaf32466ef97"},
    };
    for (const auto& v : vectors) {
        const std::string key = FromHex(v.key);
        const std::string sealed = Cipher::AesEncrypt(key, FromHex(v.plain));
        ASSERT_EQ(sealed.size(), 32u) << "a whole block of plain text gets a whole block of padding";
        EXPECT_EQ(sealed.substr(0, 16), FromHex(v.cipher));
        // Sixteen bytes of value 16 are all padding, so the answer is an empty string and not a
        // refusal.
        EXPECT_EQ(Cipher::AesDecrypt(key, RawBlock(key, std::string(16, '\x10'))), "");
        EXPECT_EQ(Cipher::AesDecrypt(key, sealed), FromHex(v.plain));
    }
}

TEST(Cipher, AesPadsEveryLengthAndReadsItBack) {
    // The sixteen characters are the key bytes themselves, not hex digits.
    const std::string key = "0123456789abcdef";
    for (size_t length = 0; length <= 33; ++length) {
        const std::string plain(length, 'x');
        const std::string sealed = Cipher::AesEncrypt(key, plain);
        // A length of 15 gives 16 bytes, but 16 gives 32, since padding is added even to full
        // blocks.
        EXPECT_EQ(sealed.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(Cipher::AesDecrypt(key, sealed), plain);
    }
}

TEST(Cipher, AesReadsThePaddingFromItsLastByteAndRefusesPartialBlocks) {
    const std::string key = "0123456789abcdef";
    std::string block(16, 'a');
    // Swaps the end of the block and keeps it at 16 bytes; the tail must not be longer than that.
    const auto withTail = [&](std::string tail) { return block.substr(0, 16 - tail.size()) + tail; };
    // The last byte must lie between 1 and 16, so 0 and 17 are both refused.
    EXPECT_FALSE(Cipher::AesDecrypt(key, RawBlock(key, withTail(std::string(1, '\0')))));
    EXPECT_FALSE(Cipher::AesDecrypt(key, RawBlock(key, withTail(std::string(1, '\x11')))));
    // The last byte is 3, so three bytes go and 13 stay, although the 2 and the 7 do not match it.
    EXPECT_EQ(Cipher::AesDecrypt(key, RawBlock(key, withTail("\x02\x07\x03"))), std::string(13, 'a'))
        << "only the last byte counts";
    EXPECT_FALSE(Cipher::AesDecrypt(key, RawBlock(key, withTail("\x01\x05\x05\x05\x05")).substr(0, 15)));
    EXPECT_FALSE(Cipher::AesDecrypt(key, ""));
    EXPECT_EQ(Cipher::AesDecrypt(key, RawBlock(key, withTail("\x05\x05\x05\x05\x05"))), std::string(11, 'a'));
    EXPECT_THROW(Cipher::AesEncrypt("short", "x"), std::invalid_argument);
}
