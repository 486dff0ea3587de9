// Pictures stored in a package decode into images, enciphered or not, in every format the
// player shows.
#include <gtest/gtest.h>

#include <QBuffer>

#include "package/OpenForViewing.h"
#include "skin/EntryBitmap.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

// Encodes the image into an in-memory buffer with the named Qt image writer and returns the
// buffer's bytes. A failed save is recorded as a test failure tagged with the format, and the
// function still returns whatever the buffer holds.
std::vector<std::uint8_t> Encode(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return {data.begin(), data.end()};
}

// A 1 x 1 GIF whose one pixel is red (Qt reads GIF but does not write it).
const std::vector<std::uint8_t> kRedGif = {
    'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0, 0, 0, 0, 0, 0x2c, 0, 0,
    0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b};

// One stored picture. The format name is also the entry's extension, and size and centre are what
// decoding must give back.
struct Picture {
  const char* format;
  std::vector<std::uint8_t> bytes;
  QSize size;
  QColor centre;
};

TEST(EntryBitmap, DecodesStoredPicturesInEveryFormat) {
  QImage source(40, 30, QImage::Format_RGB32);
  source.fill(QColor(200, 40, 20));
  // PNG, JPG and BMP all come from the same 40 x 30 source filled with (200, 40, 20). The GIF
  // comes from the fixed 1 x 1 table, so its expected size and colour differ.
  const std::vector<Picture> pictures = {
      {"PNG", Encode(source, "PNG"), {40, 30}, {200, 40, 20}},
      {"JPG", Encode(source, "JPG"), {40, 30}, {200, 40, 20}},
      {"BMP", Encode(source, "BMP"), {40, 30}, {200, 40, 20}},
      {"GIF", kRedGif, {1, 1}, {255, 0, 0}},
  };

  // The whole package is written twice: first with every entry stored plain, then with every entry
  // enciphered. LoadEntryBitmap is told the same flag each round.
  for (const bool encrypted : {false, true}) {
    SCOPED_TRACE(encrypted ? "enciphered" : "plain");
    pack::PackageContents contents;
    contents.security.PassProtected = encrypted;
    contents.security.Password = "pw";
    contents.security.EncryptSlideImages = encrypted;
    for (const Picture& picture : pictures) {
      // Each picture is stored as "pic." plus its format name, for example "pic.JPG". The lookup
      // below rebuilds the same name.
      contents.files.push_back({std::string("pic.") + picture.format, {}, {}, picture.bytes, encrypted});
    }
    // A text entry checks that bytes which are not an image make decoding fail.
    contents.files.push_back({"text.txt", {}, {}, test::Bytes("not a picture"), encrypted});
    test::TempDir dir;
    const std::string path = dir.File("pictures.vmx");
    std::string error;
    ASSERT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
    Presentation presentation(path);
    // The scripted prompt answers with "pw", the password set above. The plain round must also
    // reach Loaded.
    ASSERT_EQ(OpenForViewing(presentation, test::Typed({"pw"})), StartupResult::Loaded);

    for (const Picture& picture : pictures) {
      SCOPED_TRACE(picture.format);
      QImage image;
      const PackageEntry entry = FindEntry(presentation.Catalog(), std::string("pic.") + picture.format);
      ASSERT_EQ(LoadEntryBitmap(presentation, entry, encrypted, image), S_OK);
      EXPECT_EQ(image.size(), picture.size);
      // Each channel of the centre pixel may differ by up to 12, which leaves room for lossy JPG.
      // For the 1 x 1 GIF the centre is (0, 0).
      const QColor centre = image.pixelColor(picture.size.width() / 2, picture.size.height() / 2);
      EXPECT_NEAR(centre.red(), picture.centre.red(), 12);
      EXPECT_NEAR(centre.green(), picture.centre.green(), 12);
      EXPECT_NEAR(centre.blue(), picture.centre.blue(), 12);
    }
    QImage image;
    // When decoding fails, LoadEntryBitmap returns E_FAIL and leaves the output image null.
    EXPECT_EQ(LoadEntryBitmap(presentation, FindEntry(presentation.Catalog(), "text.txt"), encrypted, image), E_FAIL);
    EXPECT_TRUE(image.isNull());
    // A name that is not in the catalog also gives E_FAIL.
    EXPECT_EQ(LoadEntryBitmap(presentation, FindEntry(presentation.Catalog(), "absent"), encrypted, image), E_FAIL);
  }
}

}  // namespace
}  // namespace velmorax
