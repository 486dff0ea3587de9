/*
 * Renders the skin pictures into two images for people to look at. GalleryPreview paints a 640 x
 * 480 main window by drawing named pictures at fixed coordinates and finally turns the key colour
 * transparent. ContactSheet places that preview at the top left and flows groups of pictures,
 * chosen by id and doubled in size, beside and below it with labels. Find throws when a picture
 * name is missing, while ContactSheet skips ids it cannot find. Composer wraps one QPainter and
 * the artwork list with the tiling, frame-cropping and stretching helpers the preview needs.
 */
#include "tools/skinart/ContactSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace velmorax::skinart {
namespace {

const QImage& Find(const std::vector<Artwork>& art, const char* name) {
  for (const Artwork& a : art) {
    // Linear search where the first match wins. A missing name throws runtime_error, so a renamed
    // picture stops the preview.
    if (a.name == QLatin1String(name)) return a.image;
  }
  throw std::runtime_error(std::string("no artwork named ") + name);
}

int FramesOf(const std::vector<Artwork>& art, const char* name) {
  for (const Artwork& a : art) {
    if (a.name == QLatin1String(name)) return a.frames;
  }
  // An unknown name counts as one frame, so Frame then shows the whole picture.
  return 1;
}

// The picture with its key colour made transparent, as the skin draws strips.
QImage Keyed(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // OR-ing in full alpha compares only the colour, whatever alpha the pixel holds. A match
      // becomes fully transparent black.
      if ((line[x] | 0xFF000000u) == kKeyColour) line[x] = 0;
    }
  }
  return out;
}

// Draws the window the way the skinned controls would, from the default skin's rectangles.
class Composer {
 public:
  Composer(QPainter& p, const std::vector<Artwork>& art) : p_(p), art_(art) {}

  // Takes edges, not sizes: Fill(25, 0, 615, 61) covers 590 x 61.
  void Fill(int l, int t, int r, int b, QColor c) { p_.fillRect(l, t, r - l, b - t, c); }

  void Once(const char* name, int x, int y) { p_.drawImage(x, y, Find(art_, name)); }

  void TileAcross(const char* name, int l, int t, int r) {
    const QImage& image = Find(art_, name);
    // Repeats the picture rightwards and crops the last copy at r. A 16-pixel tile from 25 to 615
    // is drawn 37 times, the last copy 14 pixels wide.
    for (int x = l; x < r; x += image.width()) {
      p_.drawImage(x, t, image, 0, 0, std::min(image.width(), r - x), image.height());
    }
  }

  void TileDown(const char* name, int l, int t, int b) {
    const QImage& image = Find(art_, name);
    for (int y = t; y < b; y += image.height()) {
      p_.drawImage(l, y, image, 0, 0, image.width(), std::min(image.height(), b - y));
    }
  }

  void Frame(const char* name, int frame, int x, int y) {
    // Keys the whole strip, then crops frame number frame. In a 4-frame strip 208 pixels wide,
    // frame 3 starts at x 156.
    const QImage image = Keyed(Find(art_, name));
    const int w = image.width() / FramesOf(art_, name);
    p_.drawImage(x, y, image, frame * w, 0, w, image.height());
  }

  // A scroll bar thumb stretched along its length with 2-pixel caps.
  void StretchV(const char* name, int frame, int x, int y, int length) {
    const QImage& image = Find(art_, name);
    // The strip holds four frames side by side: f is one frame's width and c is the left edge of
    // the chosen frame.
    const int f = image.width() / 4, h = image.height(), c = frame * f;
    p_.drawImage(x, y, image, c, 0, f, 2);
    int at = 2;
    // Fills between the caps with rows 2..h-3, up to h-4 rows at a time. With h 17 and length 26:
    // the top cap covers rows 0-1, a 13-row piece sits at 2, a 9-row piece at 15, and the bottom
    // cap at 24.
    while (at < length - 2) {
      const int piece = std::min(h - 4, length - 2 - at);
      p_.drawImage(x, y + at, image, c, 2, f, piece);
      at += piece;
    }
    p_.drawImage(x, y + at, image, c, h - 2, f, 2);
  }

  void VScrollBar(int x, int top, int bottom, int thumbTop, int thumbLength) {
    TileDown("IDR_SCROLLBARTRACKV", x, top, bottom);
    Once("IDR_SCROLLBARTRACKV", x, top);
    // Takes only the first 17 x 17 frame of each button strip, the normal look.
    p_.drawImage(x, top, Find(art_, "IDR_SCROLLBARBUTTONUP"), 0, 0, 17, 17);
    p_.drawImage(x, bottom - 17, Find(art_, "IDR_SCROLLBARBUTTONDWN"), 0, 0, 17, 17);
    StretchV("IDR_SCROLLBARBUTTONTHUMBV", 0, x, thumbTop, thumbLength);
  }

 private:
  QPainter& p_;
  const std::vector<Artwork>& art_;
};

QFont UiFont(int pixels, bool bold) {
  // The style hint lets Qt pick a sans-serif face when the named font is missing.
  QFont font(QStringLiteral("Trebuchet MS"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A made-up slide: what the picture box would show.
void SampleSlide(QPainter& p, const QRect& r, int number) {
  QLinearGradient sky(r.topLeft(), r.bottomRight());
  sky.setColorAt(0, QColor(0x24, 0x3B, 0x55));
  sky.setColorAt(1, QColor(0x0F, 0x1A, 0x28));
  p.fillRect(r, sky);
  // The lower third is tinted with alpha 60 over the gradient.
  p.fillRect(QRect(r.left(), r.top() + r.height() * 2 / 3, r.width(), r.height() / 3),
             QColor(0xE8, 0x9A, 0x3C, 60));
  p.setPen(Qt::white);
  // The title is a ninth of the box height, but at least 8 pixels; a 150-pixel thumbnail gets 16.
  p.setFont(UiFont(std::max(8, r.height() / 9), true));
  p.drawText(r.adjusted(r.width() / 12, r.height() / 10, 0, 0), Qt::AlignLeft | Qt::AlignTop,
             number == 1 ? QStringLiteral("Annual Review") : QStringLiteral("Roadmap"));
  p.setPen(QColor(0xC8, 0xD2, 0xDC));
  for (int i = 0; i < 3; ++i) {
    // Three bars at 40, 54 and 68 percent of the height, 55, 45 and 35 percent of the width long,
    // and at least 1 pixel thick.
    const int y = r.top() + r.height() * (40 + i * 14) / 100;
    p.fillRect(QRect(r.left() + r.width() / 12, y, r.width() * (55 - i * 10) / 100,
                     std::max(1, r.height() / 40)),
               QColor(0xC8, 0xD2, 0xDC));
  }
}

}  // namespace

QImage GalleryPreview(const std::vector<Artwork>& art) {
  // An opaque canvas; transparency appears only when Keyed runs at the end.
  QImage window(640, 480, QImage::Format_RGB32);
  window.fill(Qt::black);  // the main frame's fill
  {
    // The painter is scoped so painting has finished before Keyed reads the window.
    QPainter p(&window);
    Composer c(p, art);
    // Containers: fill first, then their images, so any fill left showing would be visible.
    c.Fill(0, 0, 25, 61, Qt::red);
    c.TileAcross("IDR_CAPTION_LEFT", 0, 0, 25);
    c.Fill(25, 0, 615, 61, Qt::red);
    c.TileAcross("IDR_CAPTION_TOP", 25, 0, 615);
    c.Fill(615, 0, 640, 61, Qt::red);
    c.Once("IDR_CAPTION_RIGHT", 615, 0);
    c.Fill(0, 61, 7, 411, Qt::black);
    c.TileDown("IDR_FRAME_LEFT", 0, 61, 411);
    c.Fill(7, 61, 280, 411, Qt::black);
    c.Fill(287, 61, 632, 410, Qt::blue);
    c.Fill(633, 61, 640, 411, Qt::green);
    c.TileDown("IDR_FRAME_RIGHT", 633, 61, 411);
    c.TileAcross("IDR_LEFT_PANEL_LEFT", 0, 411, 16);
    c.TileAcross("IDR_LEFT_PANEL_MIDDLE", 16, 411, 40);
    c.TileAcross("IDR_LEFT_PANEL_RIGHT", 40, 411, 117);
    c.Once("IDR_BUTTON_PANEL", 117, 411);
    c.TileAcross("IDR_RIGHT_PANEL_LEFT", 523, 411, 640);
    c.TileAcross("IDR_RIGHT_PANEL_LEFT", 523, 411, 600);
    c.Fill(600, 411, 624, 480, Qt::red);
    c.TileAcross("IDR_RIGHT_PANEL_MIDDLE", 600, 411, 624);
    c.TileAcross("IDR_RIGHT_PANEL_RIGHT", 624, 411, 640);
    // Splitter.
    c.Fill(280, 61, 287, 411, Qt::green);
    c.TileDown("IDR_FRAME_RIGHT", 280, 61, 411);
    // Buttons.
    c.Frame("IDR_MINIMISE", 0, 25 + 495, 0);
    c.Frame("IDR_MAXIMISE", 0, 25 + 522, 0);
    c.Frame("IDR_CLOSE", 0, 25 + 547, 0);
    c.Frame("IDR_PLAYPAUSEBUTTON", 0, 117 + 180, 411 + 13);
    c.Frame("IDR_FORWARDBUTTON", 0, 117 + 222, 411 + 22);
    c.Frame("IDR_BACKBUTTON", 3, 117 + 130, 411 + 22);  // disabled on the first slide
    // Frame 3 is the disabled look in a four-frame button strip.
    c.Frame("IDR_REWINDBUTTON", 3, 117 + 101, 411 + 22);
    c.Frame("IDR_ENDBUTTON", 0, 117 + 277, 411 + 22);
    c.Frame("IDR_FULLSCREENBUTTON", 0, 600, 411 + 22);
    c.Frame("IDR_MUTEBUTTON", 0, 117 + 304, 411 + 23);
    c.Frame("IDR_RESIZE_WINDOW", 0, 624 + 4, 480 - 12);
    // Volume slider at 70: thumb x = 70 * 56 / 100.
    const int volumeX = 117 + 330, volumeY = 411 + 28, thumbX = 39;
    const QImage on = Keyed(Find(art, "IDR_SLIDER_ON"));
    const QImage off = Keyed(Find(art, "IDR_SLIDER_OFF"));
    p.drawImage(volumeX, volumeY, on, 0, 0, thumbX, on.height());
    p.drawImage(volumeX + thumbX, volumeY, off, thumbX, 0, off.width() - thumbX, off.height());
    c.Frame("IDR_SLIDERTHUMB", 0, volumeX + thumbX, volumeY + 2);
    // Position bar at a third of the way.
    const int barL = 13, barR = 626, barY = 411;
    // (626 - 13 - 11) / 3 = 200, with 11 the thumb's width, so the thumb is drawn at x 213.
    const int barThumbX = (barR - barL - 11) / 3;
    c.Frame("IDR_TRACKBAR_ONLEFT", 0, barL, barY);
    const QImage onMiddle = Keyed(Find(art, "IDR_TRACKBAR_ONMIDDLE"));
    // The on tile fills from 5 pixels past the left cap up to the thumb, the off tile from 5 past
    // the thumb up to barR - 5. Both are cropped to 9 rows.
    for (int x = barL + 5; x < barL + barThumbX; x += onMiddle.width()) {
      p.drawImage(x, barY, onMiddle, 0, 0, std::min(onMiddle.width(), barL + barThumbX - x), 9);
    }
    const QImage offMiddle = Keyed(Find(art, "IDR_TRACKBAR_OFFMIDDLE"));
    for (int x = barL + barThumbX + 5; x < barR - 5; x += offMiddle.width()) {
      p.drawImage(x, barY, offMiddle, 0, 0, std::min(offMiddle.width(), barR - 5 - x), 9);
    }
    c.Frame("IDR_TRACKBAR_OFFRIGHT", 0, barR - 5, barY);
    c.Frame("IDR_TRACKBARTHUMB", 0, barL + barThumbX, barY);
    // Slide list: thumbnail rows of ((256 / 4) * 3) = 192 pixels, the first one selected.
    p.fillRect(QRect(7, 61, 256, 350), QColor(0x2B, 0x2B, 0x2B));
    p.fillRect(QRect(7, 61 + 2 + 192, 256, 350 - 194), Qt::black);
    for (int row = 0; row < 2; ++row) {
      const bool selected = row == 0;
      const int top = 61 + 2 + row * 192;
      // The selected thumbnail shifts 2 pixels down and right. Unselected ones draw a black shadow
      // 2 pixels off instead, so they look raised.
      const QRect thumb(7 + 30 + (selected ? 2 : 0), top + 21 + (selected ? 2 : 0), 201, 150);
      // Clips to the list box: the second thumbnail runs from y 276 to 426 and is cut at 411.
      p.setClipRect(QRect(7, 61, 256, 350));
      if (!selected) p.fillRect(thumb.translated(2, 2), Qt::black);
      SampleSlide(p, thumb, row + 1);
      p.setPen(Qt::black);
      p.setBrush(Qt::NoBrush);
      p.drawRect(thumb.adjusted(-1, -1, 0, 0));
      p.setPen(Qt::white);
      p.setFont(UiFont(12, true));
      // Centres the number left of the thumbnail: 26 pixels wide for an unselected row
      // (thumb.left() 37), 28 for the selected one.
      p.drawText(QRect(7 + 2, top + 5, thumb.left() - 7 - 4, 25), Qt::AlignCenter,
                 QString::number(row + 1));
      p.setClipping(false);
    }
    // The scroll bar sits right of the 256-pixel list at x 263, with its thumb just below the up
    // button.
    c.VScrollBar(7 + 256, 61, 411, 61 + 17, 26);
    // Slide picture, fitted.
    p.fillRect(QRect(287, 61, 345, 349), Qt::black);
    // The slide area is 345 x 349. A 4:3 slide at full width is 259 tall, so it starts (349 - 259)
    // / 2 = 45 down.
    SampleSlide(p, QRect(287, 61 + 45, 345, 259), 1);
    // Caption texts.
    p.setPen(Qt::white);
    p.setFont(UiFont(13, false));
    p.drawText(QRect(25, 0, 495, 25), Qt::AlignCenter,
               QStringLiteral("Velmorax Presentation Player"));
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    p.drawText(QRect(25, 32, 521, 16), Qt::AlignCenter, QStringLiteral("Annual Review"));
  }
  // The window region: magenta runs of the corner piece leave the window.
  return Keyed(window);
}

namespace {

QString SizeLine(const Artwork& a) {
  // Id 203 with a 208 x 25 strip of 4 frames gives "203  208 x 25, 4 frames".
  QString line = QStringLiteral("%1  %2 x %3").arg(a.id).arg(a.image.width()).arg(a.image.height());
  if (a.frames > 1) line += QStringLiteral(", %1 frames").arg(a.frames);
  return line;
}

}  // namespace

QImage ContactSheet(const std::vector<Artwork>& art) {
  // The sheet is a fixed 1560 pixels wide; its height follows from the layout below.
  constexpr int kWidth = 1560, kMargin = 20, kGap = 18, kGroupGap = 30, kScale = 2;
  QFont labelFont(QStringLiteral("DejaVu Sans"));
  labelFont.setPixelSize(12);
  QFont headerFont = labelFont;
  headerFont.setPixelSize(15);
  headerFont.setBold(true);
  const QFontMetrics metrics(labelFont);
  // Two label lines (name and size) plus 4 pixels.
  const int labelHeight = metrics.height() * 2 + 4;
  const int headerHeight = QFontMetrics(headerFont).height() + 6;

  // Ids listed per group, in display order. Ids with no picture are skipped during layout.
  const std::vector<std::pair<QString, std::vector<int>>> groups = {
      {QStringLiteral("Caption bar"), {244, 243, 245, 253, 255, 254}},
      {QStringLiteral("Frame borders and splitter"), {241, 240}},
      {QStringLiteral("Bottom bar"), {236, 234, 235, 206, 238, 239, 237, 216}},
      {QStringLiteral("Transport, mute and full screen"), {217, 203, 249, 209, 208, 269, 242}},
      {QStringLiteral("Volume slider and position bar"),
       {223, 224, 225, 280, 281, 282, 277, 278, 279, 283}},
      {QStringLiteral("Scroll bars"), {221, 219, 226, 227, 229, 228, 230, 231}},
      {QStringLiteral("Not used by the default skin"), {207, 204, 205}},
  };

  // Lay out: the preview at the top left, the groups flowing beside and then below it.
  const QImage preview = GalleryPreview(art);
  // The preview sits under the "Gallery mode" header.
  const QRect previewBox(kMargin, kMargin + headerHeight, preview.width(), preview.height());
  // The preview's reserved area includes its two-line label and one gap.
  const int previewBottom = previewBox.bottom() + labelHeight + kGap;
  // A row starting above previewBottom begins right of the preview; later rows begin at the left
  // margin. This makes groups flow around the preview.
  const auto rowLeft = [&](int y) {
    return y < previewBottom ? previewBox.right() + kGroupGap : kMargin;
  };
  struct Header {
    QPoint at;
    QString text;
  };
  struct Placed {
    QRect box;
    const Artwork* art;
  };
  std::vector<Header> headers;
  std::vector<Placed> placed;
  int cursorY = kMargin;
  for (const auto& [title, ids] : groups) {
    int x = rowLeft(cursorY);
    headers.push_back({QPoint(x, cursorY), title});
    int y = cursorY + headerHeight, rowHeight = 0;
    for (const int id : ids) {
      const auto found =
          std::find_if(art.begin(), art.end(), [&](const Artwork& a) { return a.id == id; });
      if (found == art.end()) continue;
      const Artwork& a = *found;
      // A cell is as wide as the widest of the doubled picture, its name and its size line, with 4
      // pixels added to the text widths.
      const int w = std::max({a.image.width() * kScale, metrics.horizontalAdvance(a.name) + 4,
                              metrics.horizontalAdvance(SizeLine(a)) + 4});
      const int h = a.image.height() * kScale + labelHeight;
      // Wraps when the cell would pass the right margin, except for the first cell of a row. A
      // cell wider than the sheet is still placed and not wrapped forever.
      if (x + w > kWidth - kMargin && rowHeight > 0) {
        y += rowHeight + kGap;
        x = rowLeft(y);
        rowHeight = 0;
      }
      placed.push_back({QRect(x, y, w, h), &a});
      x += w + kGap;
      rowHeight = std::max(rowHeight, h);
    }
    // The next group starts below the tallest cell of this group's last row.
    cursorY = y + rowHeight + kGroupGap;
  }
  // The height covers whichever reaches lower, the groups or the preview.
  const int height = std::max(cursorY, previewBottom) + kMargin;

  QImage sheet(kWidth, height, QImage::Format_RGB32);
  sheet.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&sheet);
  p.setPen(Qt::black);
  p.setFont(headerFont);
  p.drawText(QRect(kMargin, kMargin, preview.width(), headerHeight), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Gallery mode, composed"));
  for (const Header& header : headers) {
    p.drawText(QRect(header.at, QSize(kWidth, headerHeight)), Qt::AlignLeft | Qt::AlignTop,
               header.text);
  }
  p.setFont(labelFont);
  p.drawImage(previewBox.topLeft(), preview);
  p.drawText(
      QRect(previewBox.left(), previewBox.bottom() + 4, previewBox.width(), labelHeight),
      Qt::AlignLeft | Qt::AlignTop,
      QStringLiteral("640 x 480 from the pictures at 1x; the other pictures are shown at 2x,\n"
                     "magenta is the transparent key colour"));
  for (const Placed& item : placed) {
    const Artwork& a = *item.art;
    // FastTransformation repeats pixels, so the 2x copy stays sharp.
    const QImage big =
        a.image.scaled(a.image.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    p.drawImage(item.box.topLeft(), big);
    if (a.frames > 1) {  // tick marks between frames
      p.setPen(QColor(0x20, 0x20, 0x20));
      // Marks each frame boundary with a 3-pixel tick under the picture; e.g. a 208-pixel doubled
      // strip of 4 frames gets ticks at 52, 104 and 156.
      const int fw = big.width() / a.frames;
      for (int f = 1; f < a.frames; ++f) {
        p.drawLine(item.box.left() + f * fw, item.box.top() + big.height(),
                   item.box.left() + f * fw, item.box.top() + big.height() + 3);
      }
    }
    p.setPen(Qt::black);
    p.drawText(
        QRect(item.box.left(), item.box.top() + big.height() + 4, item.box.width(), labelHeight),
        Qt::AlignLeft | Qt::AlignTop, a.name + QLatin1Char('\n') + SizeLine(a));
  }
  return sheet;
}

}  // namespace velmorax::skinart
