/*
 * Converts bytes to Base64 text and back, in groups of three bytes and four characters, into
 * buffers the caller must make large enough. Both directions return the number of characters or
 * bytes written, or -1 for input they refuse. The encoder adds an ending zero that its result
 * leaves out; the decoder adds none.
 */
#include "corlink/Corlink.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

// Output needs four characters per started group of three, plus the zero: 4 bytes take 9. The
// single byte 77 becomes "TQ==".
int Encrypt_Base64(const unsigned char* input, int length, char* output)
{
    if (!output || length < 0 || (!input && length > 0))
        return -1;
    int out = 0;
    for (int i = 0; i < length; i += 3) {
        unsigned chunk = unsigned(input[i]) << 16;
        int remaining = length - i;
        if (remaining > 1)
            chunk |= unsigned(input[i + 1]) << 8;
        if (remaining > 2)
            chunk |= unsigned(input[i + 2]);
        output[out++] = kAlphabet[(chunk >> 18) & 63];
        output[out++] = kAlphabet[(chunk >> 12) & 63];
        output[out++] = remaining > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        output[out++] = remaining > 2 ? kAlphabet[chunk & 63] : '=';
    }
    output[out] = '\0';
    return out;
}

// Line breaks and other characters outside the alphabet are refused. Groups before a bad one have
// already been written when -1 comes back.
int Decrypt_Base64(const char* input, unsigned char* output, int length)
{
    if (!input || !output || length < 0 || length % 4 != 0)
        return -1;
    int out = 0;
    for (int i = 0; i < length; i += 4) {
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            char c = input[i + k];
            if (c == '=') {
                // Padding only at the end of the last quantum, at most two.
                if (i + 4 != length || k < 2)
                    return -1;
                // Padding counts as zero bits, and the bytes it stands for are not written: "TQ=="
                // yields just 77.
                v[k] = 0;
                ++padding;
            } else {
                if (padding)
                    return -1;
                v[k] = Value(c);
                if (v[k] < 0)
                    return -1;
            }
        }
        unsigned chunk = unsigned(v[0]) << 18 | unsigned(v[1]) << 12 | unsigned(v[2]) << 6 | unsigned(v[3]);
        output[out++] = static_cast<unsigned char>(chunk >> 16);
        if (padding < 2)
            output[out++] = static_cast<unsigned char>(chunk >> 8);
        if (padding < 1)
            output[out++] = static_cast<unsigned char>(chunk);
    }
    return out;
}
