// Build-time helper: rewrites a UTF-8 text file as UTF-16 little-endian with a byte-order mark,
// the form in which the program holds its skin document.
//
//   velmorax-utf16 INPUT.utf8 OUTPUT.utf16
//
// Malformed UTF-8 (overlong forms, surrogates, values past U+10FFFF, cut sequences) stops the
// build instead of being carried into the program. A UTF-8 byte-order mark on the input is
// dropped; the output always starts with FF FE.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool Decode(const std::string& in, std::vector<char32_t>& out, std::size_t& badOffset) {
  std::size_t i = 0;
  if (in.size() >= 3 && static_cast<unsigned char>(in[0]) == 0xEF &&
      static_cast<unsigned char>(in[1]) == 0xBB && static_cast<unsigned char>(in[2]) == 0xBF) {
    i = 3;
  }
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      badOffset = i;
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= in.size()) {  // sequence cut off by the end
      badOffset = i;
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        badOffset = i;
        return false;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      badOffset = i;
      return false;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

void PutUnit(std::string& out, std::uint16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmorax-utf16 INPUT.utf8 OUTPUT.utf16\n");
    return 64;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "velmorax-utf16: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  std::vector<char32_t> codePoints;
  std::size_t badOffset = 0;
  if (!Decode(text, codePoints, badOffset)) {
    std::fprintf(stderr, "velmorax-utf16: %s: malformed UTF-8 at byte %zu\n", argv[1], badOffset);
    return 1;
  }
  std::string out;
  out.reserve(2 + codePoints.size() * 2);
  PutUnit(out, 0xFEFF);
  for (const char32_t cp : codePoints) {
    if (cp < 0x10000) {
      PutUnit(out, static_cast<std::uint16_t>(cp));
    } else {
      const char32_t v = cp - 0x10000;
      PutUnit(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      PutUnit(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
  output.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!output) {
    std::fprintf(stderr, "velmorax-utf16: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
