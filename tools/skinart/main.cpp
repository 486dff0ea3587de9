// velmorax-skinart: draws the default skin's pictures and writes them as BMP files named by
// resource id, and optionally a contact sheet and a composed view of the main window.
//
//   velmorax-skinart [--images DIR] [--sheet FILE.png] [--preview FILE.png]
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstring>

#include "tools/skinart/ContactSheet.h"
#include "tools/skinart/SkinArt.h"

namespace {

// Every bad command line ends here, and exit status 64 keeps usage errors apart from write
// failures, which return 1.
int Usage() {
  std::fprintf(stderr,
               "usage: velmorax-skinart [--images DIR] [--sheet FILE.png] [--preview FILE.png]\n"
               "  --images DIR   write every skin picture as DIR/<id>.bmp (24-bit)\n"
               "  --sheet FILE   write a contact sheet of all pictures\n"
               "  --preview FILE write the main window composed in gallery mode\n");
  return 64;
}

bool Save(const QImage& image, const QString& path, const char* format) {
  // Creates the target's parent directory first, so a sheet or preview path inside a new directory
  // can be written; the mkpath result is not checked, so a failure there shows up as the save
  // failing.
  QFileInfo(path).absoluteDir().mkpath(QStringLiteral("."));
  if (!image.save(path, format)) {
    std::fprintf(stderr, "velmorax-skinart: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // An offscreen platform lets the tool run without a display, unless the caller has already
  // chosen a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QString imagesDir, sheetPath, previewPath;
  // An option given last, with no value after it, or any unknown argument goes to Usage; a
  // repeated option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--images") == 0 && hasValue) {
      imagesDir = QString::fromLocal8Bit(argv[++i]);
    } else if (std::strcmp(argv[i], "--sheet") == 0 && hasValue) {
      sheetPath = QString::fromLocal8Bit(argv[++i]);
    } else if (std::strcmp(argv[i], "--preview") == 0 && hasValue) {
      previewPath = QString::fromLocal8Bit(argv[++i]);
    } else {
      return Usage();
    }
  }
  // At least one of the three outputs must be asked for.
  if (imagesDir.isEmpty() && sheetPath.isEmpty() && previewPath.isEmpty()) return Usage();

  // The pictures are drawn once and shared by all three outputs.
  const std::vector<velmorax::skinart::Artwork> art = velmorax::skinart::DrawAll();
  if (!imagesDir.isEmpty()) {
    if (!QDir().mkpath(imagesDir)) {
      std::fprintf(stderr, "velmorax-skinart: cannot create %s\n", qPrintable(imagesDir));
      return 1;
    }
    for (const auto& a : art) {
      // RGB32 has no alpha channel, so Qt writes a 24-bit BMP.
      if (!Save(a.image, QDir(imagesDir).filePath(QStringLiteral("%1.bmp").arg(a.id)), "BMP")) {
        return 1;
      }
    }
    std::printf("wrote %zu pictures to %s\n", art.size(), qPrintable(imagesDir));
  }
  if (!sheetPath.isEmpty()) {
    if (!Save(velmorax::skinart::ContactSheet(art), sheetPath, "PNG")) return 1;
    std::printf("wrote %s\n", qPrintable(sheetPath));
  }
  if (!previewPath.isEmpty()) {
    if (!Save(velmorax::skinart::GalleryPreview(art), previewPath, "PNG")) return 1;
    std::printf("wrote %s\n", qPrintable(previewPath));
  }
  return 0;
}
