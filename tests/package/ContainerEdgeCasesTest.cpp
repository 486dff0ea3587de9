// How the package reader treats unusual and damaged packages: trailer text, directory and
// catalog documents, the checksum entry and the security header.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "package/ContentCrypto.h"
#include "package/PackageReads.h"
#include "package/PresentationPackage.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "package/OpenForViewing.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

using pack::PackageContents;
using test::TempDir;

// Tests how a package file on disk is opened and where that fails, by building packages with the
// pack tool and reading them back through PresentationPackage and OpenForViewing. The helpers here
// build a one-slide, one-picture package, write it to a temporary directory and, through the
// contents' edit hooks, let a test rewrite the directory, catalog or security header document
// before it is stored. The tests then cover parsing the trailer text and its delimited blocks,
// parsing entry tables, damaged documents, checksum handling and the password rounds (licensing
// prefix, retry counts, default password, length limit). A final sweep feeds empty, random,
// truncated and byte-flipped files to the whole open path.
PackageContents SmallContents() {
  PackageContents contents;
  contents.metadataDocument = "<METADATA><Slides><Slide><Title>One</Title></Slide></Slides></METADATA>";
  contents.files.push_back({"a.jpg", {}, {}, test::Bytes("picture bytes"), false});
  return contents;
}

// Writes to a fixed name inside dir, so a second Write into the same TempDir replaces the first
// file; a failed write is only an EXPECT, so the path comes back either way and the open that
// follows reports the failure.
std::string Write(const PackageContents& contents, const TempDir& dir) {
  const std::string path = dir.File("package.vmx");
  std::string error;
  EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
  return path;
}

// The TempDir is declared first, so it outlives the PresentationPackage and the file stays in
// place for the whole OpenPackage call; only the HRESULT leaves the function.
HRESULT OpenWritten(const PackageContents& contents) {
  TempDir dir;
  PresentationPackage presentation(Write(contents, dir));
  return presentation.OpenPackage();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The next search starts after the inserted text rather than at the match, so a replacement that
  // contains `from` (as "<FATTABLE>" becoming "<FATTABLE><G>") is not matched again and the loop
  // ends.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Replaces the text between `open` and the next `close` (both kept).
std::string ReplaceBetween(std::string text, const std::string& open, const std::string& close,
                           const std::string& with) {
  // start is the first character after `open`; the replaced length runs from there up to the first
  // `close` found at or after start.
  const std::size_t start = text.find(open) + open.size();
  return text.replace(start, text.find(close, start) - start, with);
}

TEST(TrailerText, SplitsAtTheFirstCommaIntoSixtyFourBitPositions) {
  struct Case {
    const char* text;
    std::int64_t a;
    std::int64_t b;
  };
  // Each row gives the trailer text and the two positions ParseTrailerText is expected to store;
  // the first value is the package base and the second the directory position, as the next test
  // shows.
  const Case cases[] = {
      {"296455,619788", 296455, 619788},
      {"296455", 296455, 0},                 // no comma: B reads as nothing
      {"1,2,3", 1, 23},                      // later commas are dropped from B
      {" 12.9,+7e2", 12, 700},               // decimal floating-point text, truncated
      {"3000000000,4294967396", 3000000000, 4294967396},  // beyond 32 bits
      {"abc,", 0, 0},
      {"1e300,5", -1, 5},                    // not a position any file has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::int64_t a = 0;
    std::int64_t b = 0;
    // Both outputs are reset to 0 before each call, so a row such as "abc," shows what the parser
    // writes, not what was left over.
    ParseTrailerText(c.text, a, b);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
  }
}

TEST(TrailerText, IsFoundFromTheLengthByteAtTheEndOfTheFile) {
  TempDir dir;
  const std::string path = dir.File("trailer");
  // The last byte, 0x0f = 15, is the length of the block before it: STX (1) + "296455,619788" (13)
  // + EOT (1); the leading "garbage" is never read.
  test::WriteFile(path, std::string("garbage\x02") + "296455,619788" + "\x04\x0f");
  PresentationPackage presentation(path);
  EXPECT_EQ(presentation.LocateTrailer(), S_OK);
  EXPECT_EQ(presentation.PackageBase(), 296455);
  EXPECT_EQ(presentation.DirectoryPosition(), 619788);
  // The trailer parses, but the file is only a few bytes long, so reading the directory at 619788
  // fails and the open as a whole returns E_FAIL.
  EXPECT_EQ(presentation.OpenPackage(), E_FAIL);  // nothing at those positions
}

TEST(DelimitedBlocks, ScanReadsBetweenStxAndEotAcrossChunks) {
  TempDir dir;
  const std::string path = dir.File("blocks");
  // Layout: 1500 'a' at 0..1499, STX at 1500, the 3000-byte body at 1501..4500, EOT at 4501,
  // "tail" at 4502..4505, a second STX at 4506 and "no end" at 4507..4512.
  const std::string body(3000, 'x');
  test::WriteFile(path, std::string(1500, 'a') + "\x02" + body + "\x04" + "tail\x02" + "no end");
  // Scanning from 10 skips ahead to the STX at 1500 and returns only the text between the
  // delimiters, so the leading 'a' bytes are not part of block.text.
  const DelimitedBlock block = ScanDelimitedBlock(path, 10);
  EXPECT_EQ(block.text, body);
  EXPECT_EQ(block.eotPosition, 1500 + 1 + 3000);
  EXPECT_EQ(ScanDelimitedBlock(path, 4600).eotPosition, -1);  // STX without EOT
  // ReadUntilByte stops before the stop byte, so reading from 4502 gives the four bytes up to the
  // STX at 4506.
  EXPECT_EQ(ReadUntilByte(path, 4502, 0x02), "tail");
  EXPECT_EQ(ReadUntilByte(path, 4507, 0x02), "no end");  // runs to the end of the file
  std::vector<std::uint8_t> bytes;
  // Four bytes from 4502 is exactly "tail"; asking for 100 runs past the 4513-byte file, returns
  // false and leaves the vector empty rather than half filled.
  EXPECT_TRUE(ReadSpan(path, 4502, 4, bytes));
  EXPECT_FALSE(ReadSpan(path, 4502, 100, bytes));  // the file ends first
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(ReadSpan(dir.File("missing"), 0, 1, bytes));
  EXPECT_TRUE(ScanDelimitedBlock(dir.File("missing"), 0).text.empty());
}

TEST(EntryTables, ReadOnlyDirectChildrenOfTheRootInDocumentOrder) {
  EntryTable table;
  // Both entries are named 'X'; the first has a fractional startpos and an empty type, and the
  // second exists only to show which duplicate FindEntry returns.
  ASSERT_EQ(ParseEntryTable("<FATTABLE><ENTRY name='X' startpos='12.0' length='10' type=''/>"
                            "<ENTRY name='X' startpos='99' length='1' type='.swf'/></FATTABLE>",
                            "FATTABLE", table),
            S_OK);
  // FindEntry returns the first 'X' in document order (startpos 12, length 10), not the later one
  // at 99.
  const PackageEntry first = FindEntry(table, "X");
  // AbsolutePosition adds startpos to the base it is given: 1000.0 + 12.0 = 1012.
  EXPECT_EQ(first.AbsolutePosition(1000.0), 1012);  // D + 12
  EXPECT_EQ(first.length, 10);
  const PackageEntry missing = FindEntry(table, "x");  // names compare case-sensitively
  EXPECT_FALSE(missing.Exists());
  // An entry that is not found carries -1 for both startpos and length, which is what Exists()
  // reports as absent.
  EXPECT_EQ(missing.startpos, -1.0);
  EXPECT_EQ(missing.length, -1);

  // Only direct children of the named root count, so an ENTRY inside GROUP leaves the table empty
  // and the parse fails.
  EXPECT_EQ(ParseEntryTable("<FATTABLE><GROUP><ENTRY name='X' startpos='0' length='1' type=''/>"
                            "</GROUP></FATTABLE>", "FATTABLE", table),
            E_FAIL);
  // An empty root, a root with another name and text that is not complete XML all give E_FAIL.
  EXPECT_EQ(ParseEntryTable("<CATALOGPLAYLIST/>", "CATALOGPLAYLIST", table), E_FAIL);
  EXPECT_EQ(ParseEntryTable("<OTHER><ENTRY/></OTHER>", "CATALOGPLAYLIST", table), E_FAIL);
  EXPECT_EQ(ParseEntryTable("<FATTABLE><ENTRY", "FATTABLE", table), E_FAIL);
}

TEST(Directory, DamagedDocumentsFailTheOpen) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> edit;
    HRESULT expected;
  };
  // Builds an edit that runs ReplaceAll with fixed from/to strings over the whole directory
  // document.
  const auto replace = [](std::string from, std::string to) {
    return [=](std::string document) { return ReplaceAll(std::move(document), from, to); };
  };
  // A SECURITYHEADER entry whose position and length do not point at the real header; whether it
  // is used depends only on whether it comes before the real entry.
  const std::string bogus = "<ENTRY name=\"SECURITYHEADER\" startpos=\"1\" length=\"5\" type=\"\"/>";
  const Case cases[] = {
      {"entries nested below the root",
       [](std::string d) { return ReplaceAll(ReplaceAll(d, "<FATTABLE>", "<FATTABLE><G>"), "</FATTABLE>", "</G></FATTABLE>"); },
       E_FAIL},
      {"not XML", [](std::string) { return std::string("FATTABLE"); }, E_FAIL},
      {"no CRC entry",
       [](std::string d) {
         // Removes the whole CRC element: from its opening text through the next "/>", the + 2
         // taking in those two characters.
         const std::size_t at = d.find("<ENTRY name=\"CRC\"");
         return d.erase(at, d.find("/>", at) + 2 - at);
       },
       E_FAIL},
      {"a bogus duplicate in front wins", replace("<FATTABLE>", "<FATTABLE>" + bogus), E_FAIL},
      {"a bogus duplicate behind loses", replace("</FATTABLE>", bogus + "</FATTABLE>"), S_OK},
      {"positions written with a fraction", replace("\" length=", ".0\" length="), S_OK},
  };
  // Each row writes a fresh package with its directory edit and checks only the HRESULT of
  // OpenPackage.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackageContents contents = SmallContents();
    contents.editDirectory = c.edit;
    EXPECT_EQ(OpenWritten(contents), c.expected);
  }
}

TEST(Catalog, WithoutEntriesFailsTheOpenEvenWhenNoSlideNamesAFile) {
  PackageContents contents = SmallContents();
  contents.files.clear();
  // The catalog is replaced by an empty root; with no files in the package no slide refers to an
  // entry either, yet the empty table alone makes the open fail.
  contents.editCatalog = [](std::string) { return std::string("<CATALOGPLAYLIST></CATALOGPLAYLIST>"); };
  EXPECT_EQ(OpenWritten(contents), E_FAIL);
}

TEST(Metadata, EmptyEntryOpensWithNoDocument) {
  PackageContents contents = SmallContents();
  contents.metadataDocument.clear();
  TempDir dir;
  PresentationPackage presentation(Write(contents, dir));
  ASSERT_EQ(presentation.OpenPackage(), S_OK);
  EXPECT_TRUE(presentation.MetadataDocument().empty());
  // The catalog still holds the one picture entry, so only the metadata document is missing from
  // an otherwise complete open.
  EXPECT_EQ(presentation.Catalog().size(), 1u);
}

TEST(Metadata, DocumentThatDoesNotParseFailsTheOpen) {
  PackageContents contents = SmallContents();
  // An opening tag without its closing tags does not parse, and a metadata document that fails to
  // parse fails the whole open.
  contents.metadataDocument = "<METADATA><Slides>";
  EXPECT_EQ(OpenWritten(contents), E_FAIL);
}

TEST(Checksum, IsKeptAsWrittenAndMustNotBeEmpty) {
  TempDir dir;
  const std::string path = Write(SmallContents(), dir);
  PresentationPackage original(path);
  ASSERT_EQ(original.OpenPackage(), S_OK);
  const std::string crc = original.Checksum();
  // The CRC entry's start is relative to DirectoryDataBase(), so adding the two gives the offset
  // of the checksum text inside the file.
  const auto crcPosition = static_cast<std::size_t>(
      FindEntry(original.Directory(), "CRC").AbsolutePosition(original.DirectoryDataBase()));
  const std::string file = test::ReadFile(path);
  ASSERT_EQ(file.substr(crcPosition, crc.size()), crc);

  // A checksum that does not match the bytes still opens: the player does not recompute it.
  std::string mismatched = file;
  // Overwrites the checksum in place with the same number of '7' characters, so no other position
  // in the file moves.
  mismatched.replace(crcPosition, crc.size(), std::string(crc.size(), '7'));
  test::WriteFile(path, mismatched);
  PresentationPackage wrongCrc(path);
  EXPECT_EQ(wrongCrc.OpenPackage(), S_OK);
  EXPECT_EQ(wrongCrc.Checksum(), std::string(crc.size(), '7'));

  // Without its text the entry points at the trailer: an empty checksum fails.
  std::string emptied = file;
  // Erasing shortens the file, so every later byte, the trailer included, moves back by the
  // checksum length while the directory still records the old offsets.
  emptied.erase(crcPosition, crc.size());
  test::WriteFile(path, emptied);
  PresentationPackage noCrc(path);
  EXPECT_EQ(noCrc.OpenPackage(), E_FAIL);
}

// Protected packages with metadata encryption on; licensing defaults to empty so callers that pass
// only a password get a plain protected package.
PackageContents ProtectedContents(const std::string& password, const std::string& licensing = "") {
  PackageContents contents = SmallContents();
  contents.security.PassProtected = true;
  contents.security.Password = password;
  contents.security.LicensingInfo = licensing;
  contents.security.EncryptMetaData = true;
  return contents;
}

TEST(SecurityHeaderDocument, BooleansAreTrueOnlyWhenWrittenTrue) {
  PackageContents contents = SmallContents();  // nothing enciphered
  contents.editSecurityHeader = [](std::string document) {
    // PassProtected is rewritten in lower case and EncryptMetaData in capitalised form; the
    // assertions below show that the lower-case "true" is read as false.
    document = ReplaceAll(document, "<PassProtected>False", "<PassProtected>true");
    return ReplaceAll(document, "<EncryptMetaData>False", "<EncryptMetaData>True");
  };
  TempDir dir;
  PresentationPackage presentation(Write(contents, dir));
  // No prompt answers are scripted, so Loaded can only come from the package being treated as
  // unprotected.
  ASSERT_EQ(OpenForViewing(presentation, test::Typed({})), StartupResult::Loaded);
  EXPECT_FALSE(presentation.Security().PassProtected);
  EXPECT_FALSE(presentation.Security().EncryptMetaData);  // ignored when unprotected
  EXPECT_FALSE(presentation.MetadataDocument().empty());
}

TEST(SecurityHeaderDocument, MissingPartsFailTheOpen) {
  // Each document lacks a part the reader needs: the PassProtected element, the SECURITYHEADER
  // root, or well-formed XML.
  const std::pair<const char*, const char*> cases[] = {
      {"no PassProtected", "<SECURITYHEADER><PassRetries>3</PassRetries></SECURITYHEADER>"},
      {"no SECURITYHEADER", "<HEADER><PassProtected>False</PassProtected></HEADER>"},
      {"not XML", "<SECURITYHEADER>"},
  };
  for (const auto& [what, document] : cases) {
    SCOPED_TRACE(what);
    PackageContents contents = SmallContents();
    // Copies the pointer into the lambda so the edit returns the same fixed document however often
    // it runs.
    contents.editSecurityHeader = [document = document](std::string) { return std::string(document); };
    EXPECT_EQ(OpenWritten(contents), E_FAIL);
  }
}

TEST(PresentationPassword, LicensingInfoIsJoinedInFrontOfTheTypedPassword) {
  struct Case {
    const char* licensing;
    std::vector<std::string> typed;
    StartupResult expected;
  };
  // The stored password is "pw" in every row; only the licensing text and what the viewer types
  // change.
  const Case cases[] = {
      {"", {"pw"}, StartupResult::Loaded},           // empty licensing: the password alone
      {"LIC", {"pw"}, StartupResult::Loaded},
      {"LIC", {"LICpw"}, StartupResult::Cancelled},  // the viewer never types the licensing text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.licensing);
    TempDir dir;
    PresentationPackage presentation(Write(ProtectedContents("pw", c.licensing), dir));
    // After a rejected entry the scripted answers run out, which OpenForViewing reports as
    // Cancelled rather than IncorrectPassword.
    EXPECT_EQ(OpenForViewing(presentation, test::Typed(c.typed)), c.expected);
  }
}

TEST(PresentationPassword, CheckWordMustDecipherExactly) {
  PackageContents contents = ProtectedContents("pw");
  contents.editSecurityHeader = [](std::string document) {
    // The check field is replaced by text enciphered under the right password with the base
    // provider, but that text is not what VerifyPassword expects, so the correct password is
    // rejected.
    const std::string check = EncryptText("KORAL ", "pw", false);
    return ReplaceBetween(document, "<PasswordCheck>", "</PasswordCheck>", check);
  };
  TempDir dir;
  PresentationPackage presentation(Write(contents, dir));
  ASSERT_EQ(presentation.OpenPackage(), S_OK);
  EXPECT_FALSE(presentation.VerifyPassword("pw"));
  // A failed verification leaves contentPassphrase empty, so no item can be deciphered afterwards.
  EXPECT_TRUE(presentation.Security().contentPassphrase.empty());
}

TEST(PresentationPassword, AttemptsFollowPassRetries) {
  struct Case {
    std::int32_t retries;
    std::vector<std::string> typed;
    StartupResult expected;
    std::size_t asked;
  };
  const std::string w = "wrong";
  // Columns: PassRetries, the answers in order, the result, and how often the prompt was called; 0
  // behaves like 1, and -1 keeps asking until the answers run out.
  const Case cases[] = {
      {1, {w, "pw"}, StartupResult::IncorrectPassword, 1},
      {0, {w, "pw"}, StartupResult::IncorrectPassword, 1},
      {0, {"pw"}, StartupResult::Loaded, 1},
      {3, {w, w, "pw"}, StartupResult::Loaded, 3},
      {3, {w, w, w, "pw"}, StartupResult::IncorrectPassword, 3},
      {-1, {w, w, w, w, w, w, w, w, "pw"}, StartupResult::Loaded, 9},
      {-1, {w}, StartupResult::Cancelled, 2},
      {2, {}, StartupResult::Cancelled, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PassRetries " << c.retries << ", " << c.typed.size() << " typed");
    PackageContents contents = ProtectedContents("pw");
    contents.security.PassRetries = c.retries;
    TempDir dir;
    PresentationPackage presentation(Write(contents, dir));
    std::size_t asked = 0;
    // asked counts every call, including the final one that returns nullopt once the answers are
    // used up; that is why the row with -1 and one wrong answer expects 2.
    const StartupResult result = OpenForViewing(presentation, [&]() -> std::optional<std::string> {
      if (asked++ == c.typed.size()) return std::nullopt;
      return c.typed[asked - 1];
    });
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST(PresentationPassword, DefaultPasswordIsTriedOnceWithoutCounting) {
  struct Case {
    const char* defaultPassword;
    std::vector<std::string> typed;
    StartupResult expected;
  };
  const Case cases[] = {
      {"pw", {}, StartupResult::Loaded},                // accepted without asking
      {"stale", {"pw"}, StartupResult::Loaded},         // rejected: the dialog rounds follow
      {"stale", {}, StartupResult::Cancelled},          // and it is not tried again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaultPassword);
    PackageContents contents = ProtectedContents("pw");
    contents.security.DefaultPassword = c.defaultPassword;
    // With one allowed round, the "stale" rows show the default password does not use up that
    // round: the single typed answer is still accepted.
    contents.security.PassRetries = 1;
    TempDir dir;
    PresentationPackage presentation(Write(contents, dir));
    EXPECT_EQ(OpenForViewing(presentation, test::Typed(c.typed)), c.expected);
    // hasDefaultPassword is set in every row, whether the default was accepted or rejected.
    EXPECT_TRUE(presentation.Security().hasDefaultPassword);
  }
}

TEST(PresentationPassword, TypedTextIsCutAtTheEntryLimit) {
  // The stored password is exactly the entry limit long, so the extra typed text is cut off and
  // what remains matches.
  const std::string password(kMaxTypedPasswordLength, 'p');
  TempDir dir;
  PresentationPackage presentation(Write(ProtectedContents(password), dir));
  EXPECT_EQ(OpenForViewing(presentation, test::Typed({password + "overflow"})), StartupResult::Loaded);
}

TEST(BadInput, DamagedFilesFailCleanly) {
  TempDir dir;
  const std::string package = test::ReadFile(Write(ProtectedContents("pw"), dir));
  // A fixed seed makes the 4096 noise bytes the same on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());

  std::vector<std::pair<std::string, std::string>> files = {
      {"empty file", ""},
      {"one byte", "\x01"},
      {"noise", noise},
      {"trailer only", std::string("\x02") + "0,0\x04\x05"},
      {"trailer pointing past the end", std::string("\x02") + "99999999,99999999\x04\x13"},
  };
  // Truncations every 13 bytes, from 1 byte up to one short of the whole package.
  for (std::size_t cut = 1; cut < package.size(); cut += 13) {
    files.emplace_back("truncated to " + std::to_string(cut), package.substr(0, cut));
  }
  // One byte changed every 29 positions by XOR with 0x5a, so each file differs from the good
  // package in exactly one byte.
  for (std::size_t at = 0; at < package.size(); at += 29) {
    std::string flipped = package;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x5a);
    files.emplace_back("byte flipped at " + std::to_string(at), flipped);
  }
  const std::string path = dir.File("damaged");
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    test::WriteFile(path, bytes);
    PresentationPackage presentation(path);
    const StartupResult result = OpenForViewing(presentation, test::Typed({"pw"}));
    // A flipped byte may fall in data the open never checks, so those files only have to run
    // through OpenForViewing; every other damaged file must end in CannotLoad.
    if (what.rfind("byte flipped", 0) != 0) {
      EXPECT_EQ(result, StartupResult::CannotLoad);
    }
  }
  PresentationPackage missing(dir.File("does-not-exist"));
  EXPECT_EQ(missing.OpenPackage(), E_FAIL);
  // A path naming a directory, not a file, must also fail the open.
  PresentationPackage directory(dir.Path().string());
  EXPECT_EQ(directory.OpenPackage(), E_FAIL);
}

}  // namespace
}  // namespace velmorax
