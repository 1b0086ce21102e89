/*
 * Checks the payload cipher and the Base64 coder against fixed vectors. Key and initialisation
 * vector are passed as Base64 text, and broken input comes back as an empty string rather than an
 * error.
 */
#include "game/app/Cipher.h"

#include <gtest/gtest.h>

namespace veloria {
namespace {

using namespace std::string_view_literals;

// The vectors come from: openssl enc -aes-128-cbc -a -A -K 000102030405060708090a0b0c0d0e0f -iv
// f0e0d0c0b0a090807060504030201000
constexpr auto kKey = "AAECAwQFBgcICQoLDA0ODw==";
constexpr auto kIv = "8ODQwLCgkIBwYFBAMCAQAA==";

using Pair = std::pair<std::string_view, std::string_view>;

TEST(Cipher, MatchesOpenssl) {
    // The lengths sit around the 16-byte block: 15 bytes leave room for one byte of padding, 16
    // call for a whole second block, and an embedded zero byte must not cut the text short.
    const Pair vectors[] = {
        {"", "ZDGZVhHAow9T3xcQz8Prdg=="},
        {"0123456789abcde", "qaCEpTXEF9tMr0bDGpGcNg=="},
        {"0123456789abcdef", "iMdSgdWmnfQidRx/a9fVet1VFmQIoc0U3bV7aebiYlM="},
        {R"({"nickname":"벨로리아"})", "Is45Zh4Mhz6TjnjSf+6BPJte8IOhZazaQA+i1gS2Eeo="},
        {"a\0b"sv, "qlm64ABeHpx4iqJPwPS0/g=="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(encodePayload(plain, kKey, kIv), encoded);
        EXPECT_EQ(decodePayload(encoded, kKey, kIv), plain);
    }
}

TEST(Cipher, TrustsTheLastByteAloneForThePadding) {
    // "fifteen letters" and a last byte of 0, 17 and 8, encrypted with -nopad.
    EXPECT_EQ(decodePayload("I2umzLTrCLLt5K6CtLQq1A==", kKey, kIv), "fifteen letters\0"sv);
    // 17 exceeds a block, so nothing is removed; the 8 below removes eight bytes although the
    // seven before the last are plain letters.
    EXPECT_EQ(decodePayload("pXXf386WQwpRZw73DEDkvg==", kKey, kIv), "fifteen letters\x11");
    EXPECT_EQ(decodePayload("Ygvd+Tej82hxTDUpxMrLOQ==", kKey, kIv), "fifteen ");
}

TEST(Cipher, GivesNothingForBrokenBlocksOrKeys) {
    for (const auto text : {"", "0", "<html>", "AAAAAAAAAAAAAAAAAAAAAAAA"})
        EXPECT_EQ(decodePayload(text, kKey, kIv), "");
    EXPECT_EQ(encodePayload("text", "c2hvcnQ=", kIv), "");
    EXPECT_EQ(encodePayload("text", kKey, ""), "");
}

TEST(Base64, PadsItsOutputAndDecodesLeniently) {
    for (const auto& [bytes, text] :
         {Pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff\xbf", "+/+/"}}) {
        EXPECT_EQ(base64_encode(bytes), text);
        EXPECT_EQ(base64_decode(text), bytes);
    }
    // Decoding stops at the newline or the padding sign; a final group without padding still
    // counts, but a lone character carries just 6 bits and yields no byte.
    for (const auto& [text, bytes] :
         {Pair{"Zm9v\nYmFy", "foo"}, {"Zm9vYg", "foob"}, {"Zm9vY", "foo"}, {"Zg==Zg==", "f"}}) {
        EXPECT_EQ(base64_decode(text), bytes);
    }
}

}  // namespace
}  // namespace veloria
