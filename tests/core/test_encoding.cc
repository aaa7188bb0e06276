// Telling and converting the encodings that spreadsheet programs write.

#include <gtest/gtest.h>

#include "core/encoding.h"

namespace kicklex::core {
namespace {

using namespace std::literals;

// `bytes` is a std::string so that it can hold the NUL bytes of UTF-16. An empty `text` means that
// the conversion is refused.
struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::optional<std::string> text;  // as UTF-8
};

// Literals with NUL bytes carry the s suffix, or they would end at the first NUL. They are split
// where an escape would otherwise swallow the next character, as "\0" followed by "1" would. In
// utf16le the bytes ac 20 make U+20AC, the euro sign; utf16be has them as 20 ac.
const EncodingCase encoding_cases[] = {
    {"utf8", "1,Käse,cheese\n", TextEncoding::utf8, "1,Käse,cheese\n"},
    {"windows1252", "1,K\xe4se,cheese\r\n2,\x80,euro\n", TextEncoding::windows_1252, "1,Käse,cheese\r\n2,€,euro\n"},
    {"utf16le",
     "\xff\xfe"
     "1\0,\0\xe4\0,\0"
     "\xac\x20\n\0"s,
     TextEncoding::utf16_le, "1,ä,€\n"},
    {"utf16be",
     "\xfe\xff"
     "\0"
     "1\0,\0\xe4\0,\x20\xac\0\n"s,
     TextEncoding::utf16_be, "1,ä,€\n"},
    {"utf16OddLength",
     "\xff\xfe"
     "1\0,"s,
     TextEncoding::utf16_le, std::nullopt},
    {"utf16LoneSurrogate",
     "\xff\xfe"
     "\x00\xd8"
     "a\0"s,
     TextEncoding::utf16_le, std::nullopt},
    {"utf16WithNul",
     "\xff\xfe"
     "a\0\0\0b\0"s,
     TextEncoding::utf16_le, std::nullopt},
    {"binaryWithNul", "\x89PNG\r\n\x1a\n\0\0"s, TextEncoding::unknown, std::nullopt},
    {"undefinedInWindows1252", "1,a\x81,b\n", TextEncoding::unknown, std::nullopt},
    {"controlCharacter", "1,a\x1b,b\xe4\n", TextEncoding::unknown, std::nullopt},
};

class Encoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encoding, IsToldAndConverted) {
  const EncodingCase& c = GetParam();
  EXPECT_EQ(guess_encoding(c.bytes), c.encoding);
  // Converts with the expected encoding, not the guessed one, so a wrong guess does not also upset
  // this check. The odd-length text shows the difference: its mark tells UTF-16, yet its five
  // bytes do not convert.
  EXPECT_EQ(to_utf8(c.bytes, c.encoding), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Encoding, testing::ValuesIn(encoding_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kicklex::core
