// Tests for the package crypto: MD5, RC2, the package cipher against recorded provider output,
// Base64, CRC-32 and the item-level encipher/decipher routines.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "package/Base64.h"
#include "package/ContentCrypto.h"
#include "package/Crc32.h"
#include "package/Md5.h"
#include "package/PackageCipher.h"
#include "package/Rc2.h"

namespace velmorax {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the package's crypto building blocks against fixed expected values: MD5 and RC2 against
// reference vectors, PackageCipher against encryptions recorded from the platform crypto provider
// in a JSON file, Base64 decoding and encoding, CRC-32 text, and the item routines that put a
// lead-in before content, encipher it and turn it into Base64 text. The small helpers convert
// between hex, byte vectors and strings so that every comparison is made on lowercase hex. The
// JSON records are loaded once into a static and shared by both recorded-cipher tests, which use a
// "special" field to split records between them. Item tests pass a fixed lead-in where the output
// must be repeatable and the random one where only the round trip matters.
Bytes FromHex(std::string_view hex) {
  auto nibble = [](char c) -> std::uint8_t {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    ADD_FAILURE() << "bad hex digit " << c;
    return 0;
  };
  Bytes out;
  // Consumes digits in pairs; an odd final digit is ignored, and a bad digit records a test
  // failure and counts as 0.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
  }
  return out;
}

// Lowercase digits, matching how the expected digests and ciphertexts in this file are written.
std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string StringOf(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// ---------------------------------------------------------------------------------------------
// MD5

TEST(Md5Test, MatchesReferenceDigests) {
  struct Case {
    std::string input;
    const char* digest;
  };
  // With 8 length bytes and at least one padding byte per 64-byte block, 55 bytes still fit in one
  // block (55 + 1 + 8 = 64) while 56 need a second one; 63, 64 and 65 straddle the block size
  // itself.
  const std::vector<Case> cases = {
      // The reference test suite.
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Lengths around the one-block/two-block boundary of the length trailer.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
      {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.input.size()) + ": " + c.input.substr(0, 20));
    EXPECT_EQ(ToHex(Md5(BytesOf(c.input))), c.digest);
  }
}

// ---------------------------------------------------------------------------------------------
// RC2

TEST(Rc2Test, MatchesReferenceVectors) {
  struct Case {
    const char* key;
    unsigned effectiveBits;
    const char* plaintext;
    const char* ciphertext;
  };
  // Key, effective key bits, plaintext, ciphertext, all in hex; the keys run from 1 to 33 bytes
  // and the effective bits from 63 to 129, independent of key length.
  const std::vector<Case> cases = {
      {"0000000000000000", 63, "0000000000000000", "ebb773f993278eff"},
      {"ffffffffffffffff", 64, "ffffffffffffffff", "278b27e42e2f0d49"},
      {"3000000000000000", 64, "1000000000000001", "30649edf9be7d2c2"},
      {"88", 64, "0000000000000000", "61a8a244adacccf0"},
      {"88bca90e90875a", 64, "0000000000000000", "6ccf4308974c267f"},
      {"88bca90e90875a7f0f79c384627bafb2", 64, "0000000000000000", "1a807d272bbe5db1"},
      {"88bca90e90875a7f0f79c384627bafb2", 128, "0000000000000000", "2269552ab0f85ca6"},
      {"88bca90e90875a7f0f79c384627bafb216f80a6f85920584c42fceb0be255daf1e", 129,
       "0000000000000000", "5b78d3a43dfff1f1"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("vector " + std::to_string(i) + ", key " + c.key + ", " +
                 std::to_string(c.effectiveBits) + " bits");
    // The effective bit count is a separate constructor argument, so the same key with 64 and 128
    // bits gives different ciphertext.
    const Rc2 rc2(FromHex(c.key), c.effectiveBits);
    Bytes block = FromHex(c.plaintext);
    rc2.EncryptBlock(block.data());
    EXPECT_EQ(ToHex(block), c.ciphertext);
    // Each vector is checked in both directions: encrypting the plaintext, then decrypting the
    // recorded ciphertext back to it.
    block = FromHex(c.ciphertext);
    rc2.DecryptBlock(block.data());
    EXPECT_EQ(ToHex(block), c.plaintext);
  }
}

// ---------------------------------------------------------------------------------------------
// Package cipher against the recorded provider output

const nlohmann::json& CipherRecords() {
  // Loaded once on first use; with exceptions turned off a bad file yields a discarded value,
  // which the callers' is_array assertion then rejects.
  static const nlohmann::json records = [] {
    std::ifstream in(VELMORAX_TESTDATA_DIR "/cryptoapi-rc2-vectors.json");
    EXPECT_TRUE(in.good()) << "cannot open the cipher records";
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  }();
  return records;
}

Bytes HexField(const nlohmann::json& record, const char* name) {
  const nlohmann::json& value = record.at(name);
  // A JSON null stands for no bytes; a missing key is not allowed, since at() throws.
  return value.is_null() ? Bytes{} : FromHex(value.get<std::string>());
}

PackageCipher CipherFor(const nlohmann::json& record) {
  // The pass phrase is stored as hex and used as the raw bytes it decodes to.
  const std::string passphrase = StringOf(HexField(record, "passphrase_hex"));
  const std::string provider = record.at("provider").get<std::string>();
  EXPECT_TRUE(provider == "base" || provider == "enhanced") << provider;
  // Only the two provider names are accepted; "enhanced" selects the enhanced key setup and
  // anything else the base one.
  return PackageCipher(passphrase, provider == "enhanced");
}

std::string TraceFor(std::size_t index, const nlohmann::json& record) {
  std::string trace = "record " + std::to_string(index) + " (" +
                      record.at("provider").get<std::string>() + ", pass phrase " +
                      record.at("passphrase_hex").get<std::string>().substr(0, 24) + ")";
  if (record.contains("description")) trace += ": " + record["description"].get<std::string>();
  return trace;
}

Bytes WithPadding(Bytes bytes) {
  // n is always 1..8, so a full block of padding is added to input already a multiple of 8: 5
  // bytes get three bytes of 0x03, 8 bytes get eight bytes of 0x08.
  const std::size_t n = 8 - bytes.size() % 8;
  bytes.insert(bytes.end(), n, static_cast<std::uint8_t>(n));
  return bytes;
}

TEST(PackageCipherTest, ReproducesRecordedEncryptions) {
  const nlohmann::json& records = CipherRecords();
  ASSERT_TRUE(records.is_array());
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const nlohmann::json& record = records[i];
    // Records with a "special" field are left to the next test.
    if (record.contains("special")) continue;
    SCOPED_TRACE(TraceFor(i, record));
    ASSERT_TRUE(record.at("final").get<bool>());
    // Counts records per provider so the test fails unless both providers were exercised.
    ++seen[record.at("provider").get<std::string>()];

    const PackageCipher cipher = CipherFor(record);
    const Bytes plaintext = HexField(record, "plaintext_hex");
    const Bytes ciphertext = HexField(record, "ciphertext_hex");

    // With the final flag the cipher pads by itself...
    Bytes data = plaintext;
    ASSERT_TRUE(cipher.Encrypt(data, true));
    EXPECT_EQ(ToHex(data), ToHex(ciphertext));

    // 99 is a sentinel, so the assertion below sees the length Decrypt writes rather than an old
    // value.
    std::size_t plainLength = 99;
    data = ciphertext;
    ASSERT_TRUE(cipher.Decrypt(data, true, plainLength));
    ASSERT_EQ(plainLength, plaintext.size());
    EXPECT_EQ(ToHex(std::span(data).first(plainLength)), ToHex(plaintext));

    // ...without it the caller supplies the padding and gets it back.
    data = WithPadding(plaintext);
    ASSERT_TRUE(cipher.Encrypt(data, false));
    EXPECT_EQ(ToHex(data), ToHex(ciphertext));

    data = ciphertext;
    ASSERT_TRUE(cipher.Decrypt(data, false, plainLength));
    // Without the final flag nothing is stripped, so the reported length is the whole ciphertext
    // and the padding stays in the data.
    EXPECT_EQ(plainLength, ciphertext.size());
    EXPECT_EQ(ToHex(data), ToHex(WithPadding(plaintext)));
  }
  EXPECT_GT(seen["base"], 0);
  EXPECT_GT(seen["enhanced"], 0);
}

TEST(PackageCipherTest, DecryptsSpecialRecordsAsRecorded) {
  const nlohmann::json& records = CipherRecords();
  ASSERT_TRUE(records.is_array());
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const nlohmann::json& record = records[i];
    if (!record.contains("special")) continue;
    SCOPED_TRACE(TraceFor(i, record));
    const std::string special = record["special"].get<std::string>();
    const bool final = record.at("final").get<bool>();
    // A null "error" means the recorded provider accepted the decryption; the cipher must then
    // succeed too, and fail where it failed.
    const bool expectSuccess = record.at("error").is_null();
    // Keys like "crafted_padding error" feed the coverage check at the end of the test.
    ++seen[special + (expectSuccess ? " ok" : " error")];

    const PackageCipher cipher = CipherFor(record);
    const Bytes ciphertext = HexField(record, "ciphertext_hex");
    const Bytes plaintext = HexField(record, "plaintext_hex");

    if (special == "decrypt_final_false") {
      ASSERT_FALSE(final);
      Bytes data = ciphertext;
      std::size_t plainLength = 0;
      // A non-final decryption reports the full ciphertext length and leaves the data unpadded;
      // encrypting it again must give the recorded ciphertext back.
      ASSERT_TRUE(cipher.Decrypt(data, false, plainLength));
      EXPECT_EQ(plainLength, ciphertext.size());
      EXPECT_EQ(ToHex(data), ToHex(plaintext));
      ASSERT_TRUE(cipher.Encrypt(data, false));
      EXPECT_EQ(ToHex(data), ToHex(ciphertext));
      continue;
    }

    ASSERT_TRUE(special == "crafted_padding" || special == "wrong_passphrase") << special;
    ASSERT_TRUE(final);
    // When the record includes the raw decrypted block, a non-final decrypt must reproduce it
    // exactly, before the padding check is tried below.
    if (record.contains("decrypted_block_hex")) {
      // The raw decryption is what the padding check looks at.
      const Bytes raw = HexField(record, "decrypted_block_hex");
      Bytes data = ciphertext;
      std::size_t plainLength = 0;
      ASSERT_TRUE(cipher.Decrypt(data, false, plainLength));
      EXPECT_EQ(ToHex(data), ToHex(raw));
      ASSERT_TRUE(cipher.Encrypt(data, false));
      EXPECT_EQ(ToHex(data), ToHex(ciphertext));
    }

    Bytes data = ciphertext;
    std::size_t plainLength = 99;
    const bool ok = cipher.Decrypt(data, true, plainLength);
    ASSERT_EQ(ok, expectSuccess);
    if (ok) {
      ASSERT_EQ(plainLength, plaintext.size());
      EXPECT_EQ(ToHex(std::span(data).first(plainLength)), ToHex(plaintext));
    } else {
      // A rejected final decryption reports length 0 and leaves the buffer unchanged.
      EXPECT_EQ(plainLength, 0u);
      EXPECT_EQ(ToHex(data), ToHex(ciphertext)) << "a rejected item must be left as it was";
    }
  }
  // Each kind of special record must occur at least once with the given outcome, so the record
  // file cannot lose a case unnoticed.
  for (const char* kind : {"decrypt_final_false ok", "crafted_padding ok", "crafted_padding error",
                           "wrong_passphrase ok", "wrong_passphrase error"}) {
    EXPECT_GT(seen[kind], 0) << kind;
  }
}

TEST(PackageCipherTest, RejectsBadLengths) {
  struct Case {
    std::size_t length;
    bool final;
    bool decryptOk;
    bool encryptOk;
  };
  // Columns: length, final flag, whether decrypt and encrypt may succeed. Decrypt needs a multiple
  // of 8 and, with the final flag, at least one block to hold the padding; encrypt with the final
  // flag takes any length and pads it, without it needs a multiple of 8.
  const std::vector<Case> cases = {
      {0, true, false, true},   {0, false, true, true}, {1, true, false, true},
      {7, false, false, false}, {9, true, false, true}, {15, false, false, false},
      {16, false, true, true},
  };
  for (const bool enhanced : {false, true}) {
    const PackageCipher cipher("Secret123", enhanced);
    for (const Case& c : cases) {
      SCOPED_TRACE("length " + std::to_string(c.length) + (c.final ? " final" : " not final") +
                   (enhanced ? ", enhanced" : ", base"));
      Bytes data(c.length, 0x5A);
      std::size_t plainLength = 99;
      EXPECT_EQ(cipher.Decrypt(data, c.final, plainLength), c.decryptOk);
      if (!c.decryptOk) {
        EXPECT_EQ(plainLength, 0u);
        EXPECT_EQ(data, Bytes(c.length, 0x5A));
      }

      data.assign(c.length, 0x5A);
      EXPECT_EQ(cipher.Encrypt(data, c.final), c.encryptOk);
      if (!c.encryptOk) {
        EXPECT_EQ(data, Bytes(c.length, 0x5A));
      }
      if (c.encryptOk && c.final) {
        // Final encryption always adds 1..8 bytes: 0 becomes 8, 1 becomes 8 and 9 becomes 16.
        EXPECT_EQ(data.size(), (c.length / 8 + 1) * 8);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Base64

TEST(Base64Test, DecodesLeniently) {
  struct Case {
    const char* text;
    std::string expected;
  };
  // A missing character counts as 'A', value 0: a lone "Q" (16) gives 16 << 2 = 64, which is '@',
  // followed by two zero bytes, since the last group is always decoded to three bytes.
  const std::vector<Case> cases = {
      {"", ""},
      {"!!! \r\n", ""},
      {"QUJD", "ABC"},
      {"QUJDRA==", "ABCD"},
      {"QUJDREU=", "ABCDE"},
      {" Q U\r\nJ\tD ", "ABC"},                // whitespace skipped
      {"Q*U.J-D_~\xC3\xA9", "ABC"},            // anything outside the alphabet skipped
      {"QUI=", "AB"},                          // '=' in 4th place: 2 bytes
      {"QQ==", "A"},                           // '=' in 3rd place: 1 byte
      {"QQ=x", "A"},                           // ...whatever follows in the group
      {"QQ==QUJD", std::string("A") + "ABC"},  // decoding goes on after a padded group
      {"QUI", std::string("AB\0", 3)},         // missing 4th character counts as 'A'
      {"QQ", std::string("A\0\0", 3)},         // missing 3rd and 4th
      {"Q", std::string("@\0\0", 3)},          // a lone character
      {"QUJDQQ", std::string("ABCA\0\0", 6)},  // only the last group is completed
      {"+/+/", "\xFB\xFF\xBF"},
  };
  // Compared as hex so embedded zero bytes and bytes above 0x7f show plainly in a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("input \"") + c.text + "\"");
    EXPECT_EQ(ToHex(Base64Decode(c.text)), ToHex(BytesOf(c.expected)));
  }
}

TEST(Base64Test, EncodesWithPaddingAndRoundTrips) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF\xBF", "+/+/"},
  };
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE("\"" + plain + "\"");
    EXPECT_EQ(Base64Encode(BytesOf(plain)), encoded);
  }

  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
  // Every length from 0 to 10, then steps of 41 through 51, 92, ... up to 256, the whole
  // descending byte table.
  for (std::size_t length = 0; length <= all.size(); length += (length < 10 ? 1 : 41)) {
    SCOPED_TRACE("length " + std::to_string(length));
    const Bytes bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
    const std::string encoded = Base64Encode(bytes);
    // Encoding always pads to full groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    EXPECT_EQ(encoded.size(), (length + 2) / 3 * 4);
    EXPECT_EQ(ToHex(Base64Decode(encoded)), ToHex(bytes));
  }
}

// ---------------------------------------------------------------------------------------------
// CRC-32

TEST(Crc32Test, PrintsSignedDecimal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc", "891568578"},
      {"", "0"},
      {"123456789", "-873187034"},  // 0xCBF43926
      {"The quick brown fox jumps over the lazy dog", "1095738169"},
      {std::string("\0", 1), "-771559539"},  // 0xD202EF8D
  };
  for (const auto& [input, text] : cases) {
    SCOPED_TRACE("\"" + input + "\"");
    // The string_view and byte span overloads must give the same text for the same bytes,
    // including the single zero byte.
    EXPECT_EQ(Crc32Text(std::string_view(input)), text);
    EXPECT_EQ(Crc32Text(std::span<const std::uint8_t>(BytesOf(input))), text);
  }
  EXPECT_EQ(Crc32Of(BytesOf("123456789")), 0xCBF43926u);
}

TEST(Crc32Test, IncrementalEqualsOneShot) {
  const Bytes data = BytesOf("The quick brown fox jumps over the lazy dog, twice and thrice.");
  const std::uint32_t whole = Crc32Of(data);
  // Splits at every position, including 0 and the full length, so an empty update on either side
  // is covered.
  for (std::size_t split = 0; split <= data.size(); ++split) {
    SCOPED_TRACE("split at " + std::to_string(split));
    Crc32 crc;
    crc.Update(std::span(data).first(split));
    crc.Update(std::span(data).subspan(split));
    EXPECT_EQ(crc.Value(), whole);
  }
}

// ---------------------------------------------------------------------------------------------
// Item encipher/decipher

constexpr LeadIn kLeadIn = {'L', 'E', 'A', 'D', '-', 'I', 'N', '!'};

TEST(ContentCryptoTest, TextRoundTrips) {
  // Lengths of 0, 1, 7, 8 and 9 bytes sit around the 8-byte block boundary; the last two texts
  // hold multi-byte UTF-8 characters.
  const std::vector<std::string> texts = {
      "",
      "x",
      "Seven!!",
      "Exactly8",
      "Nine char",
      "Caf\xC3\xA9 \xE2\x82\xAC",  // "Café €"
      std::string(100, 'q') + " \xE2\x80\x93 M\xC3\xBCnchen",
  };
  for (const bool enhanced : {false, true}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(enhanced ? "enhanced" : "base") + ": \"" + text + "\"");
      // Both the random and the fixed lead-in must decrypt to the same text once kLeadInLength
      // bytes are skipped.
      for (const bool fixedLeadIn : {false, true}) {
        const std::string base64 = fixedLeadIn ? EncryptText(text, "Secret123", enhanced, kLeadIn)
                                               : EncryptText(text, "Secret123", enhanced);
        std::string plain = "stale";
        ASSERT_EQ(DecryptText(base64, "Secret123", enhanced, kLeadInLength, plain), S_OK);
        EXPECT_EQ(plain, text);
      }
    }
  }
}

TEST(ContentCryptoTest, TextIsStoredAsWindows1252BehindTheLeadIn) {
  for (const bool enhanced : {false, true}) {
    SCOPED_TRACE(enhanced ? "enhanced" : "base");
    const std::string base64 = EncryptText("Caf\xC3\xA9 \xE2\x82\xAC", "pw", enhanced, kLeadIn);
    Bytes bytes = Base64Decode(base64);
    std::size_t plainLength = 0;
    ASSERT_TRUE(PackageCipher("pw", enhanced).Decrypt(bytes, true, plainLength));
    // The stored bytes are the 8-byte lead-in followed by the text in Windows-1252: the two-byte é
    // becomes 0xE9 and the three-byte € becomes 0x80.
    EXPECT_EQ(StringOf(std::span(bytes).first(plainLength)), "LEAD-IN!Caf\xE9 \x80");

    // With no skip the lead-in is part of the text.
    std::string plain;
    // With skip 0 the lead-in comes back as plain text, and the Windows-1252 bytes are turned back
    // into UTF-8.
    ASSERT_EQ(DecryptText(base64, "pw", enhanced, 0, plain), S_OK);
    EXPECT_EQ(plain, "LEAD-IN!Caf\xC3\xA9 \xE2\x82\xAC");

    // Fixed lead-in gives a fixed result; fresh random lead-ins differ.
    EXPECT_EQ(EncryptText("abc", "pw", enhanced, kLeadIn),
              EncryptText("abc", "pw", enhanced, kLeadIn));
    // Two encryptions with random lead-ins differ even though the text and key are the same.
    EXPECT_NE(EncryptText("abc", "pw", enhanced), EncryptText("abc", "pw", enhanced));
  }
}

TEST(ContentCryptoTest, TextEndsAtFirstZeroByte) {
  for (const bool enhanced : {false, true}) {
    SCOPED_TRACE(enhanced ? "enhanced" : "base");
    // The explicit length of 19 keeps the zero byte and the tail in the content; the text read
    // back stops at the zero byte.
    const Bytes content = BytesOf(std::string_view("Visible\0hidden tail", 19));
    const std::string base64 = Base64Encode(EncryptBytes(content, "pw", enhanced, kLeadIn));
    std::string plain;
    ASSERT_EQ(DecryptText(base64, "pw", enhanced, kLeadInLength, plain), S_OK);
    EXPECT_EQ(plain, "Visible");
  }
}

TEST(ContentCryptoTest, DecryptTextFailures) {
  // The plaintext is 8 lead-in bytes plus "Hello" (5) = 13 bytes, padded to 16 before encryption.
  const std::string good = EncryptText("Hello", "right", false, kLeadIn);  // 8 + 5 bytes
  struct Case {
    const char* name;
    std::string base64;
    const char* passphrase;
    bool enhanced;
    std::size_t skip;
  };
  // Each case fails for a different reason: no Base64 characters at all, 12 decoded bytes not a
  // multiple of 8, or a skip of 14 past the 13 plaintext bytes.
  const std::vector<Case> cases = {
      {"empty text", "", "right", false, 8},
      {"nothing to decode", "*** \r\n", "right", false, 8},
      {"length not a multiple of 8", Base64Encode(Bytes(12, 1)), "right", false, 0},
      {"skip beyond the plaintext", good, "right", false, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string plain = "stale";
    EXPECT_EQ(DecryptText(c.base64, c.passphrase, c.enhanced, c.skip, plain), E_FAIL);
    // A failed call clears the output, so no stale text survives an error.
    EXPECT_TRUE(plain.empty());
  }

  // Skipping exactly the whole plaintext leaves an empty text.
  std::string plain = "stale";
  // A skip equal to the 13-byte plaintext is allowed and gives an empty string.
  EXPECT_EQ(DecryptText(good, "right", false, 13, plain), S_OK);
  EXPECT_EQ(plain, "");
}

TEST(ContentCryptoTest, WrongKeyDoesNotYieldTheText) {
  const std::string text = "The board meets on Thursday at nine in room 4.";
  for (const bool enhanced : {false, true}) {
    const std::string base64 = EncryptText(text, "Secret123", enhanced, kLeadIn);
    // Keys that differ by one character, by case, by a trailing space, the empty key and the right
    // pass phrase with the other provider.
    const std::vector<std::pair<std::string, bool>> keys = {
        {"Secret124", enhanced}, {"secret123", enhanced},  {"Secret123 ", enhanced},
        {"", enhanced},          {"Secret123", !enhanced},
    };
    for (const auto& [passphrase, keyEnhanced] : keys) {
      SCOPED_TRACE(std::string(enhanced ? "enhanced" : "base") + " item, key \"" + passphrase +
                   (keyEnhanced ? "\" enhanced" : "\" base"));
      std::string plain;
      const HRESULT hr = DecryptText(base64, passphrase, keyEnhanced, kLeadInLength, plain);
      // A wrong key may still pass the padding check by chance, so only a changed text is
      // required; an empty output is required only when the call reports failure.
      EXPECT_NE(plain, text);
      if (Failed(hr)) {
        EXPECT_TRUE(plain.empty());
      }
    }
  }
}

TEST(ContentCryptoTest, BytesRoundTripWithPaddingLeftIn) {
  for (const bool enhanced : {false, true}) {
    for (const std::size_t length : {0, 1, 7, 8, 9, 16, 100}) {
      SCOPED_TRACE(std::string(enhanced ? "enhanced" : "base") + ", " + std::to_string(length) +
                   " bytes");
      Bytes content(length);
      for (std::size_t i = 0; i < length; ++i) content[i] = static_cast<std::uint8_t>(i * 37 + 1);
      const Bytes stored = EncryptBytes(content, "Secret123", enhanced, kLeadIn);
      // pad is 1..8: a 9-byte content gets 7 padding bytes, so 8 + 9 + 7 = 24 bytes are stored.
      const std::size_t pad = 8 - length % 8;
      ASSERT_EQ(stored.size(), kLeadInLength + length + pad);

      Bytes out = {1, 2, 3};
      ASSERT_EQ(DecryptBytes(stored, "Secret123", enhanced, kLeadInLength, false, out), S_OK);
      Bytes expected = content;
      expected.insert(expected.end(), pad, static_cast<std::uint8_t>(pad));
      EXPECT_EQ(ToHex(out), ToHex(expected));

      // With the terminator flag one zero byte is appended after the padding.
      ASSERT_EQ(DecryptBytes(stored, "Secret123", enhanced, kLeadInLength, true, out), S_OK);
      expected.push_back(0);
      EXPECT_EQ(ToHex(out), ToHex(expected));

      ASSERT_EQ(DecryptBytes(stored, "Secret123", enhanced, 0, false, out), S_OK);
      ASSERT_EQ(out.size(), stored.size());
      EXPECT_EQ(StringOf(std::span(out).first(8)), "LEAD-IN!");
      // Any skip, aligned or not, gives the same tail as a full decryption.
      const Bytes full = out;
      // Every skip from 0 to the full stored length, including ones inside a block and the skip
      // that leaves nothing.
      for (std::size_t skip = 0; skip <= stored.size(); ++skip) {
        SCOPED_TRACE("skip " + std::to_string(skip));
        ASSERT_EQ(DecryptBytes(stored, "Secret123", enhanced, skip, false, out), S_OK);
        EXPECT_EQ(ToHex(out), ToHex(std::span(full).subspan(skip)));
      }

      ASSERT_EQ(DecryptBytes(stored, "Secret123", enhanced, kLeadInLength, false, out), S_OK);
      // StripBlockPadding removes the padding left in by the non-final decryption and gives back
      // the original content.
      ASSERT_TRUE(StripBlockPadding(out));
      EXPECT_EQ(ToHex(out), ToHex(content));
      // A random lead-in changes the stored bytes but not the content.
      const Bytes other = EncryptBytes(content, "Secret123", enhanced);
      ASSERT_EQ(DecryptBytes(other, "Secret123", enhanced, kLeadInLength, false, out), S_OK);
      ASSERT_TRUE(StripBlockPadding(out));
      EXPECT_EQ(ToHex(out), ToHex(content));
    }
  }
}

TEST(ContentCryptoTest, DecryptBytesLengthChecks) {
  struct Case {
    std::size_t length;
    std::size_t skip;
    bool addTerminator;
    HRESULT result;
    std::size_t outLength;
  };
  // Columns: stored length, skip, terminator, result, output length. The stored length must be a
  // multiple of 8 and the skip at most that length; the output holds length minus skip bytes plus
  // one for a terminator, e.g. 24 and 8 give 16 or 17. A zero length with skip 0 succeeds and
  // gives no bytes.
  const std::vector<Case> cases = {
      {24, 8, false, S_OK, 16},  {24, 8, true, S_OK, 17},  {24, 24, false, S_OK, 0},
      {24, 24, true, S_OK, 1},   {0, 0, false, S_OK, 0},   {24, 25, false, E_FAIL, 0},
      {23, 8, false, E_FAIL, 0}, {25, 8, true, E_FAIL, 0}, {4, 0, false, E_FAIL, 0},
      {8, 16, true, E_FAIL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " bytes, skip " + std::to_string(c.skip) +
                 (c.addTerminator ? ", terminator" : ""));
    const Bytes data(c.length, 0xA5);
    Bytes out = {9, 9, 9};
    EXPECT_EQ(DecryptBytes(data, "pw", true, c.skip, c.addTerminator, out), c.result);
    // On failure the output is emptied, so the {9, 9, 9} placeholder must be gone in every row.
    ASSERT_EQ(out.size(), c.outLength);
    // When a terminator was asked for, the zero byte is the last byte, even if no content bytes
    // precede it.
    if (c.addTerminator && c.result == S_OK) {
      EXPECT_EQ(out.back(), 0);
    }
  }
}

TEST(ContentCryptoTest, StripBlockPaddingChecksEveryPadByte) {
  struct Case {
    Bytes input;
    bool ok;
    Bytes output;
  };
  // The last byte n must be 1..8, no larger than the buffer, and repeated in each of the last n
  // bytes: 0 and 9 fail, {'a', 2, 3, 3} fails since only two of its last three bytes are 3, and
  // {2} fails since it holds only one byte.
  const std::vector<Case> cases = {
      {{}, false, {}},
      {{'a', 'b', 'c', 1}, true, {'a', 'b', 'c'}},
      {{'a', 3, 3, 3}, true, {'a'}},
      {Bytes(8, 8), true, {}},
      {{'a', 0}, false, {'a', 0}},
      {Bytes(9, 9), false, Bytes(9, 9)},
      {{'a', 2, 3, 3}, false, {'a', 2, 3, 3}},
      {{2}, false, {2}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i) + ": " + ToHex(cases[i].input));
    Bytes bytes = cases[i].input;
    // A rejected input is left exactly as it was.
    EXPECT_EQ(StripBlockPadding(bytes), cases[i].ok);
    EXPECT_EQ(ToHex(bytes), ToHex(cases[i].output));
  }
}

}  // namespace
}  // namespace velmorax
