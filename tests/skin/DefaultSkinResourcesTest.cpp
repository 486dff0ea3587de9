// The default skin compiled into the program: every picture the skin names loads, has the size
// its controls need, and the skin document is stored as UTF-16 with a byte-order mark and
// describes each control once, in all three window modes.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRegion>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "skin/ControlIds.h"
#include "skin/CreateControls.h"
#include "skin/FramePainter.h"
#include "skin/SkinImage.h"
#include "tests/skin/SkinTestFrame.h"

namespace velmorax {
namespace {

// The 44 image names the skin can ask for, spelled exactly as the resource lookup expects. The
// first test requires each to map to a distinct resource ID.
const std::vector<std::string> kImageNames = {
    "IDR_BACKBUTTON",
    "IDR_BRANDING_BOTTOM",
    "IDR_BRADING_RIGHT",
    "IDR_BUTTON_PANEL",
    "IDR_BUTTON_TILE",
    "IDR_ENDBUTTON",
    "IDR_FORWARDBUTTON",
    "IDR_PLAYPAUSEBUTTON",
    "IDR_RESIZE_WINDOW",
    "IDR_REWINDBUTTON",
    "IDR_SCROLLBARBUTTONDWN",
    "IDR_SCROLLBARBUTTONUP",
    "IDR_SCROLLBARBUTTONLEFT",
    "IDR_SCROLLBARBUTTONRIGHT",
    "IDR_SCROLLBARBUTTONTHUMBV",
    "IDR_SCROLLBARBUTTONTHUMBH",
    "IDR_SCROLLBARTRACKV",
    "IDR_SCROLLBARTRACKH",
    "IDR_SLIDER_OFF",
    "IDR_SLIDER_ON",
    "IDR_SLIDERTHUMB",
    "IDR_LEFT_PANEL_LEFT",
    "IDR_LEFT_PANEL_MIDDLE",
    "IDR_LEFT_PANEL_RIGHT",
    "IDR_RIGHT_PANEL_LEFT",
    "IDR_RIGHT_PANEL_MIDDLE",
    "IDR_RIGHT_PANEL_RIGHT",
    "IDR_FRAME_LEFT",
    "IDR_FRAME_RIGHT",
    "IDR_FULLSCREENBUTTON",
    "IDR_CAPTION_LEFT",
    "IDR_CAPTION_TOP",
    "IDR_CAPTION_RIGHT",
    "IDR_CLOSE",
    "IDR_MINIMISE",
    "IDR_MAXIMISE",
    "IDR_MUTEBUTTON",
    "IDR_TRACKBAR_OFFLEFT",
    "IDR_TRACKBAR_OFFMIDDLE",
    "IDR_TRACKBAR_OFFRIGHT",
    "IDR_TRACKBAR_ONLEFT",
    "IDR_TRACKBAR_ONMIDDLE",
    "IDR_TRACKBAR_ONRIGHT",
    "IDR_TRACKBARTHUMB",
};

// Images drawn by containers, which use no transparent colour: magenta there would show.
const std::vector<std::string> kContainerImages = {
    "IDR_CAPTION_LEFT",     "IDR_CAPTION_TOP",        "IDR_CAPTION_RIGHT",     "IDR_FRAME_LEFT",
    "IDR_FRAME_RIGHT",      "IDR_LEFT_PANEL_MIDDLE",  "IDR_LEFT_PANEL_RIGHT",  "IDR_BUTTON_PANEL",
    "IDR_RIGHT_PANEL_LEFT", "IDR_RIGHT_PANEL_MIDDLE", "IDR_RIGHT_PANEL_RIGHT",
};

// Maps each control ID string used in the skin document to its numeric constant. Its 35 entries
// match the number of control elements the document must hold.
const std::map<std::string, int> kControlIds = {
    {"IDC_PLAY", IDC_PLAY},
    {"IDC_REWIND", IDC_REWIND},
    {"IDC_END", IDC_END},
    {"IDC_FORWARD", IDC_FORWARD},
    {"IDC_BACK", IDC_BACK},
    {"IDC_VOLUMESLIDER", IDC_VOLUMESLIDER},
    {"IDC_PICTUREBOX_BRANDING", IDC_PICTUREBOX_BRANDING},
    {"IDC_PICTUREBOX_SLIDE", IDC_PICTUREBOX_SLIDE},
    {"IDC_THUMBNAIL_LISTBOX", IDC_THUMBNAIL_LISTBOX},
    {"IDC_RESIZE_WINDOW", IDC_RESIZE_WINDOW},
    {"IDC_LABEL_TITLE", IDC_LABEL_TITLE},
    {"IDC_LABEL_AUTHOR", IDC_LABEL_AUTHOR},
    {"IDC_SPLITTER_SLIDE", IDC_SPLITTER_SLIDE},
    {"IDC_FULLSCREEN", IDC_FULLSCREEN},
    {"IDC_CONTAINER_FRAME_LEFT", IDC_CONTAINER_FRAME_LEFT},
    {"IDC_CONTAINER_FRAME_RIGHT", IDC_CONTAINER_FRAME_RIGHT},
    {"IDC_CONTAINER_CAPTION_LEFT", IDC_CONTAINER_CAPTION_LEFT},
    {"IDC_CONTAINER_CAPTION_MIDDLE", IDC_CONTAINER_CAPTION_MIDDLE},
    {"IDC_CONTAINER_CAPTION_RIGHT", IDC_CONTAINER_CAPTION_RIGHT},
    {"IDC_CONTAINER_EXPLORER", IDC_CONTAINER_EXPLORER},
    {"IDC_CONTAINER_SLIDE", IDC_CONTAINER_SLIDE},
    {"IDC_CONTAINER_MAINLEFT", IDC_CONTAINER_MAINLEFT},
    {"IDC_CONTAINER_MAINLEFT_LEFT", IDC_CONTAINER_MAINLEFT_LEFT},
    {"IDC_CONTAINER_MAINLEFT_MIDDLE", IDC_CONTAINER_MAINLEFT_MIDDLE},
    {"IDC_CONTAINER_MAINLEFT_RIGHT", IDC_CONTAINER_MAINLEFT_RIGHT},
    {"IDC_CONTAINER_MAINRIGHT", IDC_CONTAINER_MAINRIGHT},
    {"IDC_CONTAINER_MAINRIGHT_LEFT", IDC_CONTAINER_MAINRIGHT_LEFT},
    {"IDC_CONTAINER_MAINRIGHT_MIDDLE", IDC_CONTAINER_MAINRIGHT_MIDDLE},
    {"IDC_CONTAINER_MAINRIGHT_RIGHT", IDC_CONTAINER_MAINRIGHT_RIGHT},
    {"IDC_CONTAINER_MAINBUTTONS", IDC_CONTAINER_MAINBUTTONS},
    {"IDC_MINIMISE", IDC_MINIMISE},
    {"IDC_MAXIMISE", IDC_MAXIMISE},
    {"IDC_CLOSE", IDC_CLOSE},
    {"IDC_MUTE", IDC_MUTE},
    {"IDC_MEDIAPOSITION", IDC_MEDIAPOSITION},
};

// Element names that count as controls. Other children of the document element, such as mainFrame
// and tooltip, are skipped by Controls.
const std::set<std::string> kControlElements = {
    "container", "Splitter", "button", "slider", "trackbar", "listbox", "picturebox", "staticText"};

// Opaque magenta, the key colour the skin treats as transparent.
constexpr QRgb kMagenta = 0xFFFF00FF;

// A failed load is recorded as a non-fatal failure naming the image, and the image is still
// returned, possibly null, so the caller's own checks also report.
QImage Loaded(const std::string& name) {
  SkinImage image;
  EXPECT_TRUE(image.Load(name)) << name;
  return image.Image();
}

// Forces alpha to opaque before comparing, so a magenta pixel counts whatever its alpha.
bool HasMagenta(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) | 0xFF000000u) == kMagenta) return true;
    }
  }
  return false;
}

// The skin document, parsed from the compiled-in UTF-16 resource.
struct SkinDocument {
  // The raw resource, mark included, kept so tests can check the mark and the even byte count.
  QByteArray bytes;
  pugi::xml_document document;
  pugi::xml_parse_result parsed;
};

// Its ASSERTs return only from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop the test when the resource is missing or shorter than the mark.
void LoadSkinDocument(SkinDocument& skin) {
  QFile resource(QStringLiteral(":/skin/xml/202"));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  skin.bytes = resource.readAll();
  ASSERT_GE(skin.bytes.size(), 2);
  // The builder skips the two bytes of the mark and reads the rest as UTF-16.
  skin.parsed = skin.document.load_buffer(skin.bytes.constData() + 2,
                                          static_cast<std::size_t>(skin.bytes.size() - 2),
                                          pugi::parse_default, pugi::encoding_utf16_le);
}

// Looks only at direct children of root, in document order. Controls nested deeper are not
// collected.
std::vector<pugi::xml_node> Controls(const pugi::xml_node& root) {
  std::vector<pugi::xml_node> controls;
  for (const pugi::xml_node& child : root.children()) {
    if (kControlElements.count(child.name()) != 0) controls.push_back(child);
  }
  return controls;
}

// Value of the first parm child whose name attribute equals name. If there is no such parm,
// pugixml's empty node and attribute give an empty string, which callers treat as absent.
std::string Parm(const pugi::xml_node& node, const char* name) {
  return node.find_child_by_attribute("parm", "name", name).attribute("value").value();
}

// Each name must map to an ID in 203..283 with a file under ":/skin/images/<id>" that loads as a
// non-empty image. The set's size equalling the list's size shows no two names share an ID.
TEST(DefaultSkinResources, EveryImageNameLoadsACompiledInPicture) {
  ASSERT_EQ(kImageNames.size(), 44u);
  std::set<int> ids;
  for (const std::string& name : kImageNames) {
    SCOPED_TRACE(name);
    const int id = SkinImageResourceId(name);
    EXPECT_GE(id, 203);
    EXPECT_LE(id, 283);
    ids.insert(id);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/skin/images/%1").arg(id)));
    const QImage image = Loaded(name);
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);
    EXPECT_GT(image.height(), 0);
  }
  EXPECT_EQ(ids.size(), kImageNames.size());
}

// Strips hold frames side by side. The slider thumb's 48 is four frames of 12, and the vertical
// scroll pieces' width is four frames of the 17-pixel bar thickness.
TEST(DefaultSkinResources, PicturesHaveTheSizesTheirControlsNeed) {
  EXPECT_EQ(Loaded("IDR_BACKBUTTON").size(), QSize(208, 25));
  EXPECT_EQ(Loaded("IDR_SLIDER_OFF").width(), 68);
  EXPECT_EQ(Loaded("IDR_SLIDER_ON").size(), Loaded("IDR_SLIDER_OFF").size());
  EXPECT_EQ(Loaded("IDR_SLIDERTHUMB").width(), 48);  // four frames of 12

  // Scroll bars are 17 pixels thick: arrow frames, thumbs and tracks all agree.
  for (const char* name :
       {"IDR_SCROLLBARBUTTONUP", "IDR_SCROLLBARBUTTONDWN", "IDR_SCROLLBARBUTTONTHUMBV"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Loaded(name).width(), 4 * 17);
  }
  for (const char* name :
       {"IDR_SCROLLBARBUTTONLEFT", "IDR_SCROLLBARBUTTONRIGHT", "IDR_SCROLLBARBUTTONTHUMBH"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Loaded(name).height(), 17);
    EXPECT_EQ(Loaded(name).width() % 4, 0);
  }
  EXPECT_EQ(Loaded("IDR_SCROLLBARTRACKV").width(), 17);
  EXPECT_EQ(Loaded("IDR_SCROLLBARTRACKH").height(), 17);
  // A stretched thumb needs more than its two 2-pixel caps along its length.
  EXPECT_GT(Loaded("IDR_SCROLLBARBUTTONTHUMBV").height(), 4);
  // Width over four is the width of one horizontal thumb frame, which must exceed its two 2-pixel
  // caps.
  EXPECT_GT(Loaded("IDR_SCROLLBARBUTTONTHUMBH").width() / 4, 4);

  // Caption and frame pieces fill their containers' height or width.
  for (const char* name : {"IDR_CAPTION_LEFT", "IDR_CAPTION_TOP", "IDR_CAPTION_RIGHT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Loaded(name).height(), 61);
  }
  EXPECT_EQ(Loaded("IDR_CAPTION_LEFT").width(), 25);
  EXPECT_EQ(Loaded("IDR_CAPTION_RIGHT").width(), 25);  // drawn once, untiled
  EXPECT_EQ(Loaded("IDR_FRAME_LEFT").width(), 7);
  EXPECT_EQ(Loaded("IDR_FRAME_RIGHT").width(), 7);  // also the 7-pixel splitter

  for (const char* name :
       {"IDR_LEFT_PANEL_LEFT", "IDR_LEFT_PANEL_MIDDLE", "IDR_LEFT_PANEL_RIGHT", "IDR_BUTTON_PANEL",
        "IDR_RIGHT_PANEL_LEFT", "IDR_RIGHT_PANEL_MIDDLE", "IDR_RIGHT_PANEL_RIGHT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Loaded(name).height(), 69);
  }
  EXPECT_EQ(Loaded("IDR_BUTTON_PANEL").width(), 406);  // drawn once across 117..523
  EXPECT_EQ(Loaded("IDR_LEFT_PANEL_LEFT").width(), 16);
  // Four 12 x 12 frames side by side.
  EXPECT_EQ(Loaded("IDR_RESIZE_WINDOW").size(), QSize(4 * 12, 12));

  for (const char* name : {"IDR_TRACKBAR_OFFLEFT", "IDR_TRACKBAR_OFFMIDDLE",
                           "IDR_TRACKBAR_OFFRIGHT", "IDR_TRACKBAR_ONLEFT", "IDR_TRACKBAR_ONMIDDLE",
                           "IDR_TRACKBAR_ONRIGHT", "IDR_TRACKBARTHUMB"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Loaded(name).height(), 9);  // the position bar is 9 pixels high
  }
  // The thumb strip must split into four equal frames.
  EXPECT_EQ(Loaded("IDR_TRACKBARTHUMB").width() % 4, 0);
  // The on pieces that are drawn must be no wider than the thumb, which covers the gap the
  // track bar leaves after it.
  EXPECT_LE(Loaded("IDR_TRACKBAR_ONLEFT").width(), Loaded("IDR_TRACKBARTHUMB").width() / 4);
}

// Each strip must split evenly into its frame count. One frame placed at (x, y) must fit inside
// its parent, for example play's 406 / 7-frame strip at 180, 13 in the 406 x 69 button panel.
TEST(DefaultSkinResources, ButtonStripsDivideIntoFramesThatFitTheirPanels) {
  struct Placement {
    const char* name;
    int frames;
    int x, y;  // the skin's Rect left and top in the parent
    int parentW, parentH;
  };
  const Placement placements[] = {
      {"IDR_PLAYPAUSEBUTTON", 7, 180, 13, 406, 69}, {"IDR_FORWARDBUTTON", 4, 222, 22, 406, 69},
      {"IDR_BACKBUTTON", 4, 130, 22, 406, 69},      {"IDR_REWINDBUTTON", 4, 101, 22, 406, 69},
      {"IDR_ENDBUTTON", 4, 277, 22, 406, 69},       {"IDR_MUTEBUTTON", 7, 304, 23, 406, 69},
      {"IDR_FULLSCREENBUTTON", 7, 0, 22, 24, 69},   {"IDR_MINIMISE", 4, 495, 0, 590, 61},
      {"IDR_MAXIMISE", 4, 522, 0, 590, 61},         {"IDR_CLOSE", 4, 547, 0, 590, 61},
      {"IDR_RESIZE_WINDOW", 4, 4, 57, 16, 69},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    const QImage strip = Loaded(p.name);
    EXPECT_EQ(strip.width() % p.frames, 0);
    const int frameW = strip.width() / p.frames;
    EXPECT_LE(p.x + frameW, p.parentW);
    EXPECT_LE(p.y + strip.height(), p.parentH);
  }
  // The volume slider takes the off image's size at 330,28 in the button panel.
  const QImage off = Loaded("IDR_SLIDER_OFF");
  // The off image's 68 width at x 330 ends at 398, inside the 406-wide panel.
  EXPECT_LE(330 + off.width(), 406);
  EXPECT_LE(28 + off.height(), 69);
  EXPECT_LE(2 + Loaded("IDR_SLIDERTHUMB").height(), off.height());  // thumb at ButtonY 2
}

// Container pieces are drawn without a key colour, so any magenta in them would show.
TEST(DefaultSkinResources, ContainerPicturesHideTheirFillsAndOnlyTheCornerIsCutAway) {
  for (const std::string& name : kContainerImages) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(HasMagenta(Loaded(name)));
  }
  // The bottom-left corner piece shapes the window: magenta outside its rounded corner only.
  const QImage corner = Loaded("IDR_LEFT_PANEL_LEFT");
  // The bottom-left pixel is magenta. The bottom-right, top-left and middle-left pixels are not,
  // so only the rounded corner is cut away.
  EXPECT_EQ(corner.pixel(0, corner.height() - 1) | 0xFF000000u, kMagenta);
  EXPECT_NE(corner.pixel(corner.width() - 1, corner.height() - 1) | 0xFF000000u, kMagenta);
  EXPECT_NE(corner.pixel(0, 0) | 0xFF000000u, kMagenta);
  EXPECT_NE(corner.pixel(0, corner.height() / 2) | 0xFF000000u, kMagenta);
  // Button and thumb strips carry the key colour the skin makes transparent.
  for (const char* name : {"IDR_PLAYPAUSEBUTTON", "IDR_BACKBUTTON", "IDR_SLIDERTHUMB",
                           "IDR_TRACKBARTHUMB", "IDR_MINIMISE", "IDR_RESIZE_WINDOW"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(HasMagenta(Loaded(name)));
  }
}

// FF FE is the little-endian UTF-16 mark that LoadSkinDocument skips. An odd byte count would
// leave a half character.
TEST(DefaultSkinResources, SkinDocumentIsUtf16WithAByteOrderMark) {
  SkinDocument skin;
  ASSERT_NO_FATAL_FAILURE(LoadSkinDocument(skin));
  EXPECT_EQ(static_cast<unsigned char>(skin.bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(skin.bytes[1]), 0xFE);
  EXPECT_EQ(skin.bytes.size() % 2, 0);
  ASSERT_TRUE(skin.parsed) << skin.parsed.description();
  const pugi::xml_node root = skin.document.document_element();
  EXPECT_STREQ(root.name(), "skin");
  // The main frame's parms give the 640 x 480 start size and gallery as the start mode.
  EXPECT_EQ(Parm(root.child("mainFrame"), "Size"), "640,480");
  EXPECT_EQ(Parm(root.child("mainFrame"), "StartMode"), "gallery");
  EXPECT_EQ(Parm(root.child("tooltip"), "FillColour"), "#FFFFDB");
}

// Every control element must carry a known ID, no numeric ID may appear twice, and each needs
// settings for all three modes.
TEST(DefaultSkinResources, SkinDocumentDescribesEachControlOnceInEveryMode) {
  SkinDocument skin;
  ASSERT_NO_FATAL_FAILURE(LoadSkinDocument(skin));
  ASSERT_TRUE(skin.parsed) << skin.parsed.description();
  const std::vector<pugi::xml_node> controls = Controls(skin.document.document_element());
  ASSERT_EQ(controls.size(), 35u);

  std::set<int> numbers;
  std::set<std::string> names;
  for (const pugi::xml_node& control : controls) {
    const std::string id = Parm(control, "ID");
    SCOPED_TRACE(id);
    const auto known = kControlIds.find(id);
    ASSERT_NE(known, kControlIds.end());
    EXPECT_TRUE(numbers.insert(known->second).second) << "described twice";
    names.insert(id);
    for (const char* mode : {"gallery", "fullscreen", "totalscreen"}) {
      EXPECT_TRUE(control.child(mode)) << mode;
    }
  }
  ASSERT_EQ(numbers.size(), 35u);
  // std::set orders the numbers, so this checks that IDC_PLAY is the smallest ID and
  // IDC_MEDIAPOSITION the largest among the controls.
  EXPECT_EQ(*numbers.begin(), IDC_PLAY);
  EXPECT_EQ(*numbers.rbegin(), IDC_MEDIAPOSITION);

  // Parents and pin targets name the main frame or a control of the document.
  for (const pugi::xml_node& control : controls) {
    const std::string id = Parm(control, "ID");
    SCOPED_TRACE(id);
    const std::string parent = Parm(control, "ParentID");
    EXPECT_TRUE(parent == "IDC_MAIN_FRAME" || names.count(parent) == 1) << parent;
    for (const char* mode : {"gallery", "fullscreen", "totalscreen"}) {
      // A mode without a Pin element yields an empty node with no children, so the loop is
      // skipped.
      for (const pugi::xml_node& pin : control.child(mode).child("Pin").children()) {
        const std::string target = pin.attribute("controlID").value();
        EXPECT_TRUE(target == "IDC_MAIN_FRAME" || names.count(target) == 1)
            << mode << " pin to " << target;
      }
    }
  }
}

// Collects each mode's Bitmap parm, skipping empty values, plus any filename or value attribute on
// the Image element's parm entries. It expects 41 distinct names, each compiled in and loadable.
TEST(DefaultSkinResources, EveryPictureTheDocumentNamesIsCompiledIn) {
  SkinDocument skin;
  ASSERT_NO_FATAL_FAILURE(LoadSkinDocument(skin));
  ASSERT_TRUE(skin.parsed) << skin.parsed.description();
  std::set<std::string> named;
  for (const pugi::xml_node& control : Controls(skin.document.document_element())) {
    for (const char* mode : {"gallery", "fullscreen", "totalscreen"}) {
      const pugi::xml_node settings = control.child(mode);
      if (const std::string bitmap = Parm(settings, "Bitmap"); !bitmap.empty()) {
        named.insert(bitmap);
      }
      for (const pugi::xml_node& entry : settings.child("Image").children("parm")) {
        if (entry.attribute("filename")) named.insert(entry.attribute("filename").value());
        if (entry.attribute("value")) named.insert(entry.attribute("value").value());
      }
    }
  }
  EXPECT_EQ(named.size(), 41u);  // all but the branding edges and the spare button tile
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    EXPECT_GE(SkinImageResourceId(name), 203);
    EXPECT_FALSE(Loaded(name).isNull());
  }
}

// The default skin built into a stand-in main frame.
struct DefaultWindow {
  // Layout and render state shared by the mode and painting tests.
  test::SkinTestFrame frame;
  CCreateControls builder;
  bool built = false;

  DefaultWindow() {
    // Keeps Build's result instead of checking it here, so each test can ASSERT on it before
    // touching the tree.
    built = builder.Build(frame, nullptr);
  }
  // Resizes after switching modes so the mode's rectangles, pins and anchors are laid out again.
  void Apply(const std::string& mode) {
    builder.ApplyMode(frame, mode, nullptr);
    frame.root.Resize(640, 480);
  }
  // False both for an ID not in the tree and for a control hidden itself or through a parent.
  bool Shown(int id) const {
    const CControl* control = frame.root.FindById(id);
    return control && control->IsVisibleInTree();
  }
  // Paints the window as the main frame does and builds its window region.
  QImage Paint(int w, int h, QRegion& region) {
    // Lays the tree out at w x h before rendering. RenderFrame fills region with the window's
    // shape.
    frame.root.Resize(w, h);
    return RenderFrame(frame.root, frame.fill, &region);
  }
};

// Pixels of this colour that the window shows (inside its region).
int CountPixels(const QImage& image, const QRegion& region, QRgb colour) {
  // Only exact ARGB matches inside the region count. Pixels cut out of the window never show, so
  // they are ignored.
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour && region.contains(QPoint(x, y))) ++count;
    }
  }
  return count;
}

// The same checks run at the reference size and at a larger one, so tiled and stretched pieces
// must cover the test frame's coloured fills at both.
TEST(DefaultSkinResources, GalleryPicturesCoverEveryContainerFillAtAnySize) {
  DefaultWindow window;
  ASSERT_TRUE(window.built);
  for (const QSize size : {QSize(640, 480), QSize(900, 620)}) {
    SCOPED_TRACE(size.width());
    QRegion region;
    const QImage image = window.Paint(size.width(), size.height(), region);
    // Red caption and panel fills, green frame and splitter fills, the blue slide pane.
    EXPECT_EQ(CountPixels(image, region, 0xFFFF0000), 0);
    EXPECT_EQ(CountPixels(image, region, 0xFF00FF00), 0);
    EXPECT_EQ(CountPixels(image, region, 0xFF0000FF), 0);
    // Magenta is cut out of the window or made transparent, never shown.
    EXPECT_EQ(CountPixels(image, region, 0xFFFF00FF), 0);
    // Only the bottom-left corner is rounded off.
    EXPECT_FALSE(region.contains(QPoint(0, size.height() - 1)));
    // (12, h - 12) lies inside the corner piece, just past the rounded cut, and must stay in the
    // window.
    EXPECT_TRUE(region.contains(QPoint(12, size.height() - 12)));
    EXPECT_TRUE(region.contains(QPoint(size.width() - 1, size.height() - 1)));
    EXPECT_TRUE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(size.width() - 1, 0)));
  }
}

// Every control starts visible in gallery mode. Fullscreen must hide exactly the 15 listed
// controls, and totalscreen must leave only the slide container and its picture box.
TEST(DefaultSkinResources, ModesShowWhatEachWindowModeNeeds) {
  DefaultWindow window;
  ASSERT_TRUE(window.built);
  for (const auto& [name, id] : kControlIds) EXPECT_TRUE(window.Shown(id)) << name;

  const std::set<int> hiddenInFullscreen = {IDC_CONTAINER_CAPTION_LEFT,
                                            IDC_CONTAINER_CAPTION_MIDDLE,
                                            IDC_CONTAINER_CAPTION_RIGHT,
                                            IDC_MINIMISE,
                                            IDC_MAXIMISE,
                                            IDC_CLOSE,
                                            IDC_LABEL_TITLE,
                                            IDC_LABEL_AUTHOR,
                                            IDC_CONTAINER_FRAME_LEFT,
                                            IDC_CONTAINER_FRAME_RIGHT,
                                            IDC_CONTAINER_EXPLORER,
                                            IDC_THUMBNAIL_LISTBOX,
                                            IDC_PICTUREBOX_BRANDING,
                                            IDC_SPLITTER_SLIDE,
                                            IDC_RESIZE_WINDOW};
  window.Apply("fullscreen");
  for (const auto& [name, id] : kControlIds) {
    EXPECT_EQ(window.Shown(id), hiddenInFullscreen.count(id) == 0) << name;
  }
  // With the caption and frames hidden, the slide container runs from the top-left corner down to
  // 411, where the button bar begins.
  EXPECT_EQ(window.frame.root.FindById(IDC_CONTAINER_SLIDE)->AbsoluteRect(),
            (Rect{0, 0, 640, 411}));
  EXPECT_EQ(window.frame.root.FindById(IDC_FULLSCREEN)->TooltipText(), "Gallery Mode");

  window.Apply("totalscreen");
  for (const auto& [name, id] : kControlIds) {
    EXPECT_EQ(window.Shown(id), id == IDC_CONTAINER_SLIDE || id == IDC_PICTUREBOX_SLIDE) << name;
  }
  EXPECT_EQ(window.frame.root.FindById(IDC_CONTAINER_SLIDE)->AbsoluteRect(),
            (Rect{0, 0, 640, 480}));
  EXPECT_EQ(window.frame.root.FindById(IDC_PICTUREBOX_SLIDE)->AbsoluteRect(),
            (Rect{0, 0, 640, 480}));

  // Back in gallery mode the four step buttons stay hidden: no mode states Visible for them.
  window.Apply("gallery");
  for (const int id : {IDC_FORWARD, IDC_BACK, IDC_REWIND, IDC_END}) {
    EXPECT_FALSE(window.Shown(id)) << id;
  }
  EXPECT_TRUE(window.Shown(IDC_PLAY));
  EXPECT_TRUE(window.Shown(IDC_CONTAINER_CAPTION_MIDDLE));
}

}  // namespace
}  // namespace velmorax
