// velmorax-skinshot: renders the default skin headless, optionally dressed with a package's
// first slide, thumbnails and branding, to a PNG — for reviewing the skin without a display.
//
//   velmorax-skinshot [--package FILE] [--size WxH] [--mode gallery|fullscreen|totalscreen] -o OUT.png
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/StartPresentation.h"
#include "skin/ControlIds.h"
#include "skin/CreateControls.h"
#include "skin/EntryBitmap.h"
#include "skin/ListBox.h"
#include "skin/OffscreenFrame.h"
#include "skin/PictureBox.h"
#include "skin/Slider.h"
#include "skin/TrackBar.h"

namespace {

using namespace velmorax;

// Exit status 64 marks a bad command line; failures to load, build or write return 1.
int Usage() {
  std::fprintf(stderr,
               "usage: velmorax-skinshot [--package FILE] [--size WxH] "
               "[--mode gallery|fullscreen|totalscreen] -o OUT.png\n");
  return 64;
}

// Empty PictureBytes give a null QImage; the result DecodePicture returns is ignored.
QImage Picture(const PictureBytes& bytes) {
  QImage image;
  if (bytes) DecodePicture(*bytes, image);
  return image;
}

// Puts the presentation's first slide, its thumbnails and branding into the skin's boxes.
void Dress(OffscreenFrame& frame, const Presentation& presentation) {
  // A control that is missing or of another type casts to null, and that part of the dressing is
  // skipped.
  auto* list = dynamic_cast<CListbox*>(frame.root.FindById(IDC_THUMBNAIL_LISTBOX));
  auto* slide = dynamic_cast<CPictureBox*>(frame.root.FindById(IDC_PICTUREBOX_SLIDE));
  auto* branding = dynamic_cast<CPictureBox*>(frame.root.FindById(IDC_PICTUREBOX_BRANDING));
  const SizeValue thumb = presentation.GetPlayerConfiguration().ThumbSize;
  if (list) {
    // Thumbnail mode is set, with the player configuration's thumb size and the slide count,
    // before any item is added.
    list->SetThumbnailMode(true, thumb.cx, thumb.cy, static_cast<int>(presentation.SlideCount()));
    for (std::size_t i = 0; i < presentation.SlideCount(); ++i) {
      PictureBytes bytes;
      presentation.GetSlideImage(i, true, bytes);
      list->AddItem(presentation.Slides()[i].Title, Picture(bytes));
    }
    list->SetSelection(0);
  }
  if (slide && presentation.SlideCount() > 0) {
    PictureBytes bytes;
    presentation.GetSlideImage(0, false, bytes);
    slide->SetSizeMode(presentation.Slides()[0].SizeMode);
    slide->SetPicture(Picture(bytes));
  }
  if (branding && presentation.SlideCount() > 0) {
    PictureBytes bytes;
    bool projectBranding = false;
    // GetBrandingImage reports through projectBranding whether the picture is the project's, and
    // that picks the size mode from the project or from slide 0.
    presentation.GetBrandingImage(0, bytes, projectBranding);
    branding->SetSizeMode(projectBranding ? presentation.GetProject().BrandingSizeMode
                                          : presentation.Slides()[0].BrandingSizeMode);
    branding->SetPicture(Picture(bytes));
  }
  if (auto* volume = dynamic_cast<CSlider*>(frame.root.FindById(IDC_VOLUMESLIDER))) {
    volume->SetValue(presentation.GetPlayerConfiguration().VolumeDefault);
  }
  if (auto* position = dynamic_cast<CTrackbar*>(frame.root.FindById(IDC_MEDIAPOSITION))) {
    // A fixed position of 35.0 is set so the track shows a thumb away from its ends.
    position->SetValue(35.0, false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // An offscreen platform lets the tool run without a display, unless the caller has already
  // chosen one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::string package, output, mode = "gallery";
  int width = 640;
  int height = 480;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--package") == 0 && hasValue) {
      package = argv[++i];
    } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
      // "800x600" gives width 800 and height 600; "800" alone, or a zero or negative side, goes to
      // Usage.
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return Usage();
    } else if (std::strcmp(argv[i], "--mode") == 0 && hasValue) {
      mode = argv[++i];
    } else if (std::strcmp(argv[i], "-o") == 0 && hasValue) {
      output = argv[++i];
    } else {
      return Usage();
    }
  }
  // An output file is required.
  if (output.empty()) return Usage();

  Presentation presentation(package);
  const bool dressed = !package.empty();
  // Both password callbacks return nothing, so a package that needs a password does not load and
  // the run exits with 1.
  if (dressed && StartPresentation(presentation, [] { return std::nullopt; },
                                   [] { return std::nullopt; }) != StartupResult::Loaded) {
    std::fprintf(stderr, "velmorax-skinshot: cannot open '%s' without a password\n", package.c_str());
    return 1;
  }

  OffscreenFrame frame;
  CCreateControls builder;
  // Without a package the skin is built with no presentation.
  if (!builder.Build(frame, dressed ? &presentation : nullptr)) {
    std::fprintf(stderr, "velmorax-skinshot: the skin does not build\n");
    return 1;
  }
  // Gallery is the layout Build gives, so only the other modes are applied afterward.
  if (mode != "gallery") builder.ApplyMode(frame, mode, dressed ? &presentation : nullptr);
  // The controls are laid out at the skin's own size while they are dressed, and only then resized
  // to the requested output size.
  frame.root.Resize(frame.size.first, frame.size.second);
  if (dressed) Dress(frame, presentation);
  frame.root.Resize(width, height);

  QRegion region;
  QImage image = frame.Render(&region);
  // Outside the window region nothing of the window shows.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Each pixel is tested against the region, so the cost grows with width times height.
      if (!region.contains(QPoint(x, y))) image.setPixel(x, y, qRgb(255, 255, 255));
    }
  }
  if (!image.save(QString::fromStdString(output), "PNG")) {
    std::fprintf(stderr, "velmorax-skinshot: cannot write '%s'\n", output.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d, %s)\n", output.c_str(), width, height, mode.c_str());
  return 0;
}
