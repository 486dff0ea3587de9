/*
 * Builds package contents from a folder of pictures. The folder's pictures are listed without
 * recursion and sorted in natural filename order. Each picture gets one slide and a JPEG thumbnail
 * made in memory. A METADATA document with the project title, a new GUID and player defaults
 * describes the slides. The two lock pictures are added last. The first unreadable picture ends
 * the build with an error.
 */
#include "tools/pack/FromPictures.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <pugixml.hpp>

#include "tools/pack/LockImages.h"

namespace velmorax::pack {
namespace {

namespace fs = std::filesystem;

// Also written into ThumbSize, so the configured size matches the thumbnails that are made.
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;

bool IsPictureName(const fs::path& path) {
  // Extensions are compared in lower case, so "A.JPG" counts as a picture.
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".jpg" || extension == ".jpeg" || extension == ".png" ||
         extension == ".gif" || extension == ".bmp";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NewGuid() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  const char* hex = "0123456789abcdef";
  std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& c : guid) {
    if (c == 'x') c = hex[nibble(device)];
    // The fixed 4 and the y digit give the layout of a random (version 4) UUID; y becomes one of
    // 8, 9, a or b.
    if (c == 'y') c = hex[8 + nibble(device) % 4];
  }
  return guid;
}

void AddText(pugi::xml_node parent, const char* name, const std::string& value) {
  parent.append_child(name).text().set(value.c_str());
}

// A thumbnail of exactly the list's thumbnail size: the picture scaled to fit, centred on black,
// so that pictures of any shape keep their proportions in the list.
bool MakeThumbnail(const QImage& picture, std::vector<std::uint8_t>& bytes) {
  // A 400x100 picture scales to 160x40 and is drawn at y=40. A 320x240 picture fills the thumbnail
  // exactly.
  const QImage scaled = picture.scaled(kThumbWidth, kThumbHeight, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
  QImage thumbnail(kThumbWidth, kThumbHeight, QImage::Format_RGB32);
  thumbnail.fill(Qt::black);
  QPainter painter(&thumbnail);
  painter.drawImage((kThumbWidth - scaled.width()) / 2, (kThumbHeight - scaled.height()) / 2, scaled);
  painter.end();
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // Saved as JPEG at quality 85, into memory rather than a file.
  if (!thumbnail.save(&buffer, "JPG", 85)) return false;
  bytes.assign(data.begin(), data.end());
  return true;
}

void AddPlayerDefaults(pugi::xml_node metadata) {
  pugi::xml_node config = metadata.append_child("PlayerConfiguration");
  for (const char* on : {"AllowResize", "AllowModeSwitching", "ShowControlsAtFullscreen",
                         "AllowNavigation", "CanAdvance", "CanGoBack", "AllowKeyboardNavigation"}) {
    AddText(config, on, "True");
  }
  AddText(config, "ThumbSize", std::to_string(kThumbWidth) + "," + std::to_string(kThumbHeight));
  AddText(config, "VolumeDefault", "30");
}

}  // namespace

// Compares runs of digits by value: "img2" sorts before "img10".
bool NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::size_t iStart = i;
      const std::size_t jStart = j;
      while (i < a.size() && IsDigit(a[i])) ++i;
      while (j < b.size() && IsDigit(b[j])) ++j;
      std::string_view x(a.data() + iStart, i - iStart);
      std::string_view y(b.data() + jStart, j - jStart);
      // An all-zero run would find no non-zero digit; min keeps the cut within the run, leaving it
      // empty. "0" and "00" thus compare equal as numbers.
      x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
      y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
      // With leading zeros gone, a shorter run is a smaller number, and runs of equal length
      // compare digit by digit.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // When all compared runs match, the string with less left over comes first, so "a" precedes
  // "ab".
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  // "a01" and "a1" tie as numbers and are then ordered by plain comparison, putting "a01" first.
  return a < b;  // equal by count: fall back to plain order so the result is total
}

bool LoadPictureFolder(const std::string& folder, const PictureFolderOptions& options,
                       PackageContents& contents, std::string& error) {
  std::error_code ec;
  // The error_code overloads report failures through `ec` instead of throwing.
  if (!fs::is_directory(folder, ec)) {
    error = "'" + folder + "' is not a folder";
    return false;
  }
  std::vector<fs::path> pictures;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && IsPictureName(entry.path())) pictures.push_back(entry.path());
  }
  if (pictures.empty()) {
    error = "no pictures (JPEG, PNG, GIF, BMP) in '" + folder + "'";
    return false;
  }
  std::sort(pictures.begin(), pictures.end(), [](const fs::path& x, const fs::path& y) {
    return NaturalLess(x.filename().string(), y.filename().string());
  });

  // Cleared first, so nothing from an earlier load remains.
  contents = PackageContents{};
  pugi::xml_document document;
  pugi::xml_node metadata = document.append_child("METADATA");
  pugi::xml_node project = metadata.append_child("Project");
  std::string title = options.title;
  if (title.empty()) {
    fs::path path = fs::absolute(folder).lexically_normal();
    // Without a given title, the folder's own name is used.
    if (path.filename().empty()) path = path.parent_path();  // "pictures/" names "pictures"
    title = path.filename().string();
  }
  AddText(project, "Title", title);
  AddText(project, "PresentationGUID", NewGuid());
  AddPlayerDefaults(metadata);
  // AutoPlay is added only when a slide duration is given; the Duration of each slide is written
  // either way.
  if (options.durationMs > 0) AddText(metadata.child("PlayerConfiguration"), "AutoPlay", "True");

  pugi::xml_node slides = metadata.append_child("Slides");
  for (const fs::path& path : pictures) {
    const std::string name = path.filename().string();
    QImageReader reader(QString::fromStdString(path.string()));
    // Each picture is decoded in full, both to reject unreadable files and to draw its thumbnail.
    const QImage picture = reader.read();
    if (picture.isNull()) {
      error = "'" + path.string() + "' is not a picture that can be read (" +
              reader.errorString().toStdString() + ")";
      return false;
    }
    std::vector<std::uint8_t> thumbnail;
    if (!MakeThumbnail(picture, thumbnail)) {
      error = "cannot make a thumbnail of '" + path.string() + "'";
      return false;
    }
    // The thumbnail keeps the picture's full name, so "a.png" and "a.jpg" get distinct thumbnails:
    // "thumbnails/a.png.jpg" and "thumbnails/a.jpg.jpg".
    const std::string thumbnailName = "thumbnails/" + name + ".jpg";
    // The picture is listed by its path on disk; the thumbnail carries its bytes in memory.
    contents.files.push_back({name, {}, path.string(), {}, false});
    contents.files.push_back({thumbnailName, {}, {}, std::move(thumbnail), false});

    pugi::xml_node slide = slides.append_child("Slide");
    AddText(slide, "Title", path.stem().string());
    AddText(slide, "Duration", std::to_string(options.durationMs));
    AddText(slide, "AllowAdvance", "True");
    AddText(slide, "SizeMode", "3");
    AddText(slide, "FileName", name);
    AddText(slide, "ThumbnailFileName", thumbnailName);
  }
  contents.files.push_back(LockImageFile(LockPicture::Full, {}, false));
  contents.files.push_back(LockImageFile(LockPicture::Thumb, {}, false));

  std::ostringstream text;
  // Written as UTF-8, indented two spaces per level.
  document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  contents.metadataDocument = text.str();
  return true;
}

}  // namespace velmorax::pack
