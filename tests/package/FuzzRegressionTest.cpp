// Replays what the fuzz targets found or kept (fuzz/regressions/) through the same start-up
// sequence, without the fuzzer. Every file's name starts with the result the player must reach
// on it ("loaded--", "cannot-load--", "incorrect-password--", "cancelled--"), and every read of
// the tables afterwards must agree with the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "fuzz/DocumentPackage.h"
#include "fuzz/OpenSequence.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

namespace fs = std::filesystem;

// Regression inputs are read in place from the source tree, so the build must define
// VELMORAX_SOURCE_DIR.
fs::path RegressionDirectory(const char* target) {
  return fs::path(VELMORAX_SOURCE_DIR) / "fuzz" / "regressions" / target;
}

// The error_code overload turns a missing folder into an empty list instead of an exception, and
// each test's ASSERT_FALSE then prints the folder. Sorting matters because directory_iterator
// order is unspecified, so the sort gives the same replay order on every run.
std::vector<fs::path> RegressionFiles(const char* target) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(RegressionDirectory(target), error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A name without a recognised prefix fails the test instead of being skipped. Both results are
// compared as words, so a mismatch prints readable names. An empty inconsistency string means
// every table read agreed with the file.
void ExpectRecordedResult(const fs::path& file, const fuzz::OpenOutcome& outcome) {
  const auto expected = fuzz::ExpectedResultOf(file.filename().string());
  ASSERT_TRUE(expected.has_value())
      << "the name must start with the expected result, e.g. cannot-load--what-it-is";
  EXPECT_STREQ(fuzz::ResultWord(outcome.result), fuzz::ResultWord(*expected));
  EXPECT_EQ(outcome.inconsistency, "");
}

// Each file in fuzz_open_package is handed to the open sequence unchanged, as the package file
// itself.
TEST(FuzzRegressions, RawPackagesReachTheirRecordedResult) {
  const std::vector<fs::path> files = RegressionFiles("fuzz_open_package");
  ASSERT_FALSE(files.empty()) << RegressionDirectory("fuzz_open_package");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ExpectRecordedResult(file, fuzz::RunOpenSequence(file.string()));
  }
}

// Each input is turned into a whole package and written over the same package.vmx on every pass. A
// replay therefore only ever sees the package built from its own input. An empty result from
// DocumentPackageBytes stops the test, since there would be nothing to open.
TEST(FuzzRegressions, DocumentPackagesReachTheirRecordedResult) {
  const std::vector<fs::path> files = RegressionFiles("fuzz_package_documents");
  ASSERT_FALSE(files.empty()) << RegressionDirectory("fuzz_package_documents");
  test::TempDir dir;
  const std::string path = dir.File("package.vmx");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<std::uint8_t> input = test::Bytes(test::ReadFile(file.string()));
    const std::string package = fuzz::DocumentPackageBytes(std::span(input));
    ASSERT_FALSE(package.empty());
    test::WriteFile(path, package);
    ExpectRecordedResult(file, fuzz::RunOpenSequence(path));
  }
}

// The document fuzzer's input layout, which the recorded inputs above depend on.
TEST(FuzzDocumentInput, SplitsIntoSettingsAndFourParts) {
  // The parts go in the order settings byte, directory, security header, metadata, catalog. The
  // metadata holds a single-dash line, which must not count as a separator.
  const fuzz::DocumentParts parts{0x85, "<D/>", "<H/>", "<M>\n-</M>", "<C/>\n--\n<X/>"};
  const std::string joined = fuzz::JoinDocumentInput(parts);
  const fuzz::DocumentParts split = fuzz::SplitDocumentInput(test::Bytes(joined));
  EXPECT_EQ(split.settings, 0x85);
  EXPECT_EQ(split.directory, "<D/>");
  EXPECT_EQ(split.securityHeader, "<H/>");
  EXPECT_EQ(split.metadata, "<M>\n-</M>");
  EXPECT_EQ(split.catalog, "<C/>\n--\n<X/>");  // later separators stay in the catalog

  // From this input the settings byte is 1 and the separator is "\n--\n". With only one separator,
  // directory and header are filled and the two missing parts come back empty rather than failing.
  const fuzz::DocumentParts shortInput = fuzz::SplitDocumentInput(test::Bytes("\x01<D/>\n--\n<H/>"));
  EXPECT_EQ(shortInput.settings, 1);
  EXPECT_EQ(shortInput.directory, "<D/>");
  EXPECT_EQ(shortInput.securityHeader, "<H/>");
  EXPECT_EQ(shortInput.metadata, "");
  EXPECT_EQ(shortInput.catalog, "");
}

TEST(FuzzDocumentInput, TokensExpandFromTheGeneratedDocument) {
  const std::string generated =
      "<FATTABLE><ENTRY name=\"A\" startpos=\"0\" length=\"17\" type=\"\"/>"
      "<ENTRY name=\"B\" startpos=\"17\" length=\"5\" type=\"\"/></FATTABLE>";
  EXPECT_EQ(fuzz::ExpandTableTokens("", generated), generated);
  // Entries are counted from zero. E0 has length 17, and E1 has startpos 17 and length 5, so the
  // template expands to p='17' l='5' q='17'. An empty template returns the generated table
  // unchanged, and @GEN@ inserts the whole table.
  EXPECT_EQ(fuzz::ExpandTableTokens("<T p='@E1.POS@' l='@E1.LEN@' q='@E0.LEN@'/>", generated),
            "<T p='17' l='5' q='17'/>");
  EXPECT_EQ(fuzz::ExpandTableTokens("x@GEN@y", generated), "x" + generated + "y");
  // @CHECK@ is replaced by the PasswordCheck text taken from the given header.
  EXPECT_EQ(fuzz::ExpandHeaderTokens(
                "<C>@CHECK@</C>",
                "<SECURITYHEADER><PasswordCheck>abc=</PasswordCheck></SECURITYHEADER>"),
            "<C>abc=</C>");
}

TEST(FuzzDocumentInput, SettingsByteChoosesTheProtection) {
  using namespace fuzz;
  const pack::PackageContents plain = DocumentContents({0, "", "", "", ""});
  EXPECT_FALSE(plain.security.PassProtected);
  // The top two bits of the settings byte are set to 3 here, and they come back as PassRetries 2.
  // With both password bits set, the password is not the typed one but equals DefaultPassword.
  const pack::PackageContents all = DocumentContents(
      {static_cast<std::uint8_t>(kProtected | kEncryptMetaData | kEncryptCatalog | kEnhanced |
                                 kDefaultPassword | kOtherPassword | (3u << 6)),
       "", "", "<M/>", ""});
  EXPECT_TRUE(all.security.PassProtected);
  EXPECT_TRUE(all.security.EncryptMetaData);
  EXPECT_TRUE(all.security.EncryptCatalogPlaylist);
  EXPECT_TRUE(all.security.EnhancedEncryption);
  EXPECT_NE(all.security.Password, kTypedPassword);
  EXPECT_EQ(all.security.DefaultPassword, all.security.Password);
  EXPECT_EQ(all.security.PassRetries, 2);
  EXPECT_EQ(all.metadataDocument, "<M/>");
}

TEST(FuzzRegressionNames, RecordTheExpectedResult) {
  EXPECT_EQ(fuzz::ExpectedResultOf("cannot-load--bad-trailer"), StartupResult::CannotLoad);
  EXPECT_EQ(fuzz::ExpectedResultOf("loaded--unprotected"), StartupResult::Loaded);
  EXPECT_EQ(fuzz::ExpectedResultOf("cancelled--x"), StartupResult::Cancelled);
  EXPECT_EQ(fuzz::ExpectedResultOf("incorrect-password--x"), StartupResult::IncorrectPassword);
  // Only the four listed words followed by "--" are accepted. A crash file name has no expected
  // result, and "loadedx--y" is rejected, so the word must end exactly at the separator.
  EXPECT_FALSE(fuzz::ExpectedResultOf("crash-3f2a9c").has_value());
  EXPECT_FALSE(fuzz::ExpectedResultOf("loadedx--y").has_value());
}

}  // namespace
}  // namespace velmorax
