/*
 * Checks DecodeString with texts from the STORED macros and with texts that Encode builds at run
 * time from the decoder's own key bytes and symbols. The cases cover repeated decoding, the length
 * cap, malformed input and a guard that stays taken. The guard and the sleep observer are global,
 * so the last test has to put both back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DecoderGuard.h"
#include "PlatformHost.h"
#include "StoredText.h"

namespace {

int g_sleeps = 0;
void CountSleep(DWORD) { ++g_sleeps; }

// The encoded form of `plain`, made at run time with the decoder's tables.
std::string Encode(const std::string& plain) {
    std::string out;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Each byte is XORed with the key byte of its position, then written high half first, so
        // 10 plain bytes give 20 symbols.
        unsigned char b = static_cast<unsigned char>(plain[i]) ^ stored::KeyByte(i);
        out += stored::kSymbols[b >> 4];
        out += stored::kSymbols[b & 15];
    }
    return out;
}

TEST(DecodeString, GivesThePlainTextAndTheSamePointerEveryTime) {
    const char* first = STORED("Castwork.ActorMgr");
    EXPECT_STREQ(first, "Castwork.ActorMgr");
    EXPECT_EQ(first, STORED("Castwork.ActorMgr"));
    // The encoded text is a temporary at another address, so results must be found by content.
    EXPECT_EQ(first, DecodeString(Encode("Castwork.ActorMgr").c_str()));
    // Texts are GBK in the binary and come back byte for byte.
    EXPECT_STREQ(STORED("银两"), "银两");
    EXPECT_EQ(std::strlen(STORED("银两")), 4u);
}

TEST(DecodeString, TheEncodedFormIsNotThePlainText) {
    std::string encoded = STORED_RAW("StarfenLog");
    EXPECT_EQ(encoded.size(), 20u);
    EXPECT_EQ(encoded.find("Starfen"), std::string::npos);
    EXPECT_EQ(encoded, Encode("StarfenLog"));
}

TEST(DecodeString, CapsThePlainTextAt2047Bytes) {
    std::string encoded = Encode(std::string(2048, 'A'));
    ASSERT_EQ(encoded.size(), 4096u);
    EXPECT_EQ(std::strlen(DecodeString(encoded.c_str())), 2047u);
}

TEST(DecodeString, OddLengthsAndZeroBytes) {
    // Seven symbols: three pairs decode, the unpaired one is dropped.
    std::string oddTail = Encode("key") + stored::kSymbols[3];
    EXPECT_STREQ(DecodeString(oddTail.c_str()), "key");
    std::string withZero = Encode(std::string("ab\0cd", 5));
    EXPECT_STREQ(DecodeString(withZero.c_str()), "ab");
    // Characters outside the symbol set count as 0.
    std::string foreign = Encode("x");
    foreign[1] = '#';
    unsigned expected = ((stored::SymbolValue(foreign[0]) << 4) | 0u) ^ stored::KeyByte(0);
    EXPECT_EQ(static_cast<unsigned char>(DecodeString(foreign.c_str())[0]), expected);
}

TEST(DecodeString, NullAndABusyGuard) {
    PlatformSetSleepObserver(&CountSleep);
    g_sleeps = 0;
    g_decodeGuard = 1;
    EXPECT_EQ(DecodeString(nullptr), nullptr);
    EXPECT_EQ(g_sleeps, 0);  // null does not touch the guard
    // The wait gives up after 1000 sleeps. The empty answer is not kept for this text, which
    // decodes below once the guard is free.
    const char* busy = DecodeString(Encode("never decoded").c_str());
    EXPECT_STREQ(busy, "");
    EXPECT_EQ(g_sleeps, 1000);
    EXPECT_EQ(g_decodeGuard, 1);  // still the other holder's
    g_decodeGuard = 0;
    EXPECT_STREQ(DecodeString(Encode("never decoded").c_str()), "never decoded");
    EXPECT_EQ(g_decodeGuard, 0);
    PlatformSetSleepObserver(nullptr);
}

}  // namespace
