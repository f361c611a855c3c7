/*
 * Checks the Base64 pair of the Corlink library in both directions, through two helpers that size
 * the buffers and turn the returned lengths into strings.
 */
#include <corlink/Corlink.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& text)
{
    // Four characters for each started group of three bytes, and one for the terminator: 4 bytes
    // make two groups, 8 characters, 9 elements. With the x filling, the terminator has to come
    // from the encoder.
    std::vector<char> out(((text.size() + 2) / 3) * 4 + 1, 'x');
    int n = Encrypt_Base64(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()), out.data());
    EXPECT_EQ(n, int(out.size()) - 1);
    return std::string(out.data());
}

int Decode(const std::string& text, std::string* bytes)
{
    // Decoded bytes are fewer than the characters they come from, so the text's length is enough;
    // the extra element keeps the buffer from being empty.
    std::vector<unsigned char> out(text.size() + 1, 0);
    int n = Decrypt_Base64(text.c_str(), out.data(), int(text.size()));
    if (n >= 0 && bytes)
        bytes->assign(reinterpret_cast<char*>(out.data()), size_t(n));
    return n;
}

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Encode(plain), encoded);
        std::string decoded;
        EXPECT_EQ(Decode(encoded, &decoded), int(plain.size()));
        EXPECT_EQ(decoded, plain);
    }
}

TEST(Base64, RoundTripsEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    std::string decoded;
    ASSERT_EQ(Decode(Encode(all), &decoded), 256);
    EXPECT_EQ(decoded, all);
}

TEST(Base64, RefusesTextThatIsNotBase64)
{
    // In turn: a length that is no multiple of four, too much padding, a foreign character, data
    // after the padding, and padding in front.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg="}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Decode(bad, nullptr), -1);
    }
}
