/*
 * Draws every picture of the default skin in code with QPainter and returns them as Artwork
 * records of id, name, frame count and image, sorted by id. Button strips come from Strip: each
 * look is painted antialiased on a transparent layer. KeyOver then lays that layer over a copy of
 * the surface the button sits on in the window, so soft edges blend with the real background and
 * untouched pixels become the key colour. For that reason surfaces such as the button panel are
 * drawn first and passed in as backgrounds, cut at the offsets recorded here. Surfaces are built
 * one colour per row or column so they tile, and scroll bar parts are opaque strips made without
 * keying.
 */
#include "tools/skinart/SkinArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

namespace velmorax::skinart {
namespace {

// ---- Palette: deep slate surfaces, near-black wells and one sky-blue accent.

const QColor kInk(0x0B, 0x0D, 0x10);        // outlines and the deepest shadow
const QColor kEdgeLight(0x4A, 0x54, 0x63);  // lit top edges
const QColor kOuterEdge(0x3E, 0x47, 0x53);  // the window's lit left edge
const QColor kSurfaceTop(0x34, 0x3C, 0x47);
const QColor kSurfaceBottom(0x1B, 0x1F, 0x25);
const QColor kBand(0x15, 0x18, 0x1D);  // strip under the position bar
const QColor kWellTop(0x09, 0x0B, 0x0D);
const QColor kWellBottom(0x17, 0x1B, 0x20);
const QColor kLip(0x3B, 0x44, 0x50);  // lit lower lip of recesses
const QColor kAccent(0x3F, 0xB8, 0xE0);
const QColor kAccentDeep(0x1C, 0x7E, 0xA3);
const QColor kAccentLight(0x8F, 0xDD, 0xF5);
const QColor kGlyph(0xD5, 0xDC, 0xE4);
const QColor kGlyphDim(0x56, 0x5E, 0x68);
const QColor kTrack(0x11, 0x14, 0x18);  // scroll bar track
const QColor kTrackGroove(0x0C, 0x0E, 0x11);
const QColor kTrackEdge(0x23, 0x29, 0x30);  // scroll bar edge towards the content

// ---- Geometry shared with the skin document.

constexpr int kCaptionHeight = 61;
// PanelRow gives its 69 rows their colours, beginning with the 9-row band that the position bar
// pieces copy.
constexpr int kPanelHeight = 69;
constexpr int kButtonPanelWidth = 406;  // IDC_CONTAINER_MAINBUTTONS, 117..523
constexpr int kScrollThickness = 17;

// Where each piece sits inside the button panel (the skin's Rect left and top).
constexpr QPoint kPlayAt(180, 13);
constexpr QPoint kForwardAt(222, 22);
constexpr QPoint kBackAt(130, 22);
constexpr QPoint kRewindAt(101, 22);
constexpr QPoint kEndAt(277, 22);
constexpr QPoint kMuteAt(304, 23);
constexpr QPoint kVolumeAt(330, 28);
// The play button's centre, which the panel's socket is drawn around.
constexpr double kPlayCentreX = kPlayAt.x() + 21.0;
constexpr double kPlayCentreY = kPlayAt.y() + 21.5;

QColor Mix(const QColor& a, const QColor& b, double t) {
  // Blends linearly with t clamped to 0..1, and the result is always opaque. t 0.35 moves 35
  // percent of the way from a to b.
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// ---- Button looks, indexed like the frames of a strip.

enum class Look { Normal, Hover, Pressed, Disabled, On, OnHover, OnPressed };
// Frame order in a strip: frame i of a four-frame strip shows kShotLooks[i]. Toggle strips add the
// three On looks as frames 4 to 6.
const std::vector<Look> kShotLooks = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
const std::vector<Look> kToggleLooks = {Look::Normal, Look::Hover,   Look::Pressed,  Look::Disabled,
                                        Look::On,     Look::OnHover, Look::OnPressed};

bool IsOn(Look look) {
  return look == Look::On || look == Look::OnHover || look == Look::OnPressed;
}
bool IsPressed(Look look) { return look == Look::Pressed || look == Look::OnPressed; }

QColor GlyphColour(Look look) {
  switch (look) {
    case Look::Normal:
      return kGlyph;
    case Look::Hover:
      return QColor(0xFF, 0xFF, 0xFF);
    case Look::Pressed:
      return QColor(0xA9, 0xB6, 0xC2);
    case Look::Disabled:
      return kGlyphDim;
    case Look::On:
      return QColor(0xF4, 0xFB, 0xFF);
    case Look::OnHover:
      return QColor(0xFF, 0xFF, 0xFF);
    case Look::OnPressed:
      return QColor(0xC6, 0xE4, 0xF0);
  }
  // Reached only for a value outside the enum.
  return kGlyph;
}

QPointF GlyphShift(Look look) { return IsPressed(look) ? QPointF(1, 1) : QPointF(0, 0); }

// ---- Layers and the transparent key.

QImage NewLayer(int w, int h) {
  // Premultiplied and fully transparent, so anything left unpainted keeps alpha 0 and is later
  // keyed out.
  QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  return layer;
}

// Lays an antialiased drawing over the pixels that will be behind it on screen, so its soft
// edges blend with what the window really shows there; pixels the drawing leaves (nearly)
// untouched become the key colour.
QImage KeyOver(const QImage& layer, const QImage& behind, int minAlpha = 24) {
  // Uses the top-left part of behind, which must be at least as large as layer.
  QImage out = behind.copy(0, 0, layer.width(), layer.height())
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&out);
    p.drawImage(0, 0, layer);
  }
  // Alpha is dropped after compositing. Then every pixel the layer covered with alpha below
  // minAlpha becomes the key colour; the default 24 cuts pixels covered less than about 9 percent.
  out = out.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      if (qAlpha(layer.pixel(x, y)) < minAlpha) out.setPixel(x, y, kKeyColour);
    }
  }
  return out;
}

QImage Solid(int w, int h, const QColor& colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// An image whose every row (or column) has one colour.
QImage Rows(int w, int h, const std::function<QColor(int)>& row) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    // The colour function is called once per row and the line is filled directly.
    const QRgb c = row(y).rgb();
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(line, line + w, c);
  }
  return image;
}

QImage Columns(int w, int h, const std::function<QColor(int)>& column) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int x = 0; x < w; ++x) {
    const QRgb c = column(x).rgb();
    for (int y = 0; y < h; ++y) image.setPixel(x, y, c);
  }
  return image;
}

// Maps (x, y) to (y, x), swapping width and height: a 17 x 16 track becomes 16 x 17.
QImage Transposed(const QImage& image) { return image.transformed(QTransform(0, 1, 1, 0, 0, 0)); }

// Frames drawn one by one, each keyed against what lies behind the button, put side by side.
QImage Strip(int frameW, int frameH, const std::vector<Look>& looks, const QImage& behind,
             const std::function<void(QPainter&, Look)>& draw, int minAlpha = 24) {
  // Frames sit left to right in the order of looks, each frameW wide.
  QImage strip(frameW * static_cast<int>(looks.size()), frameH, QImage::Format_RGB32);
  QPainter out(&strip);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    QImage layer = NewLayer(frameW, frameH);
    {
      QPainter p(&layer);
      p.setRenderHint(QPainter::Antialiasing);
      draw(p, looks[i]);
    }
    out.drawImage(static_cast<int>(i) * frameW, 0, KeyOver(layer, behind, minAlpha));
  }
  return strip;
}

// Opaque frames side by side (scroll bar parts carry no transparent colour).
QImage OpaqueStrip(const std::vector<Look>& looks, const std::function<QImage(Look)>& frame) {
  // The first frame sets the size every other frame is drawn at; looks must not be empty.
  const QImage first = frame(looks.front());
  QImage strip(first.width() * static_cast<int>(looks.size()), first.height(),
               QImage::Format_RGB32);
  QPainter out(&strip);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    out.drawImage(static_cast<int>(i) * first.width(), 0, frame(looks[i]));
  }
  return strip;
}

// ---- Surfaces.

QColor CaptionRow(int y) {
  // Row 0 is the lit edge and rows 1-25 the title band's gradient. Rows 26 and 27 form a
  // dark-light groove and rows 28-57 the lower band. Row 58 is the accent hairline, row 59 is dark
  // and row 60 is ink.
  if (y == 0) return kEdgeLight;
  if (y <= 25) return Mix(QColor(0x37, 0x3F, 0x4A), QColor(0x2A, 0x31, 0x3A), (y - 1) / 24.0);
  if (y == 26) return QColor(0x14, 0x17, 0x1B);
  if (y == 27) return QColor(0x39, 0x41, 0x4C);
  // (y - 28) / 29 runs from 0 at row 28 to 1 at row 57.
  if (y <= 57) return Mix(QColor(0x28, 0x2E, 0x36), QColor(0x1C, 0x20, 0x26), (y - 28) / 29.0);
  if (y == 58) return kAccentDeep;  // a hairline of the accent above the slide area
  if (y == 59) return QColor(0x10, 0x13, 0x17);
  return kInk;
}

QColor PanelRow(int y) {
  // Rows 0-8 are the band under the position bar and row 9 is dark. Row 10 is lit, rows 11-67 are
  // a gradient ((y - 11) / 56 reaches 1 at 67) and row 68 is ink.
  if (y == 0) return QColor(0x0E, 0x11, 0x14);
  if (y < 9) return kBand;
  if (y == 9) return kInk;
  if (y == 10) return kEdgeLight;
  if (y == kPanelHeight - 1) return kInk;
  return Mix(kSurfaceTop, kSurfaceBottom, (y - 11) / 56.0);
}

QImage CaptionTile(int w) { return Rows(w, kCaptionHeight, CaptionRow); }
QImage PanelTile(int w) { return Rows(w, kPanelHeight, PanelRow); }

QImage CaptionLeft() {
  QImage image = CaptionTile(25);
  // Lightens column 0 down to row 57, stopping above the accent hairline.
  for (int y = 0; y < 58; ++y) {
    image.setPixelColor(0, y, Mix(CaptionRow(y), QColor(0x70, 0x7A, 0x88), 0.35));
  }
  // The program's mark: a small accent tile with a play arrow.
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel origin puts the 1-pixel pen on pixel centres, giving crisp edges.
  const QRectF tile(5.5, 5.5, 14, 14);
  QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
  fill.setColorAt(0, kAccentLight);
  fill.setColorAt(0.45, kAccent);
  fill.setColorAt(1, kAccentDeep);
  p.setPen(QPen(QColor(0x0A, 0x2F, 0x3D), 1));
  p.setBrush(fill);
  p.drawRoundedRect(tile, 3.5, 3.5);
  QPainterPath arrow;
  arrow.moveTo(10.5, 8.8);
  arrow.lineTo(16.3, 12.5);
  arrow.lineTo(10.5, 16.2);
  arrow.closeSubpath();
  // A dark copy 0.6 pixels lower shows as a shadow under the white arrow.
  p.fillPath(arrow.translated(0, 0.6), WithAlpha(QColor(0x06, 0x30, 0x40), 150));
  p.fillPath(arrow, Qt::white);
  return image;
}

QImage CaptionRight() {
  QImage image = CaptionTile(25);
  for (int y = 0; y < kCaptionHeight; ++y) {
    // Darkens column 23 and inks column 24 to close the caption's right end.
    image.setPixelColor(23, y, Mix(CaptionRow(y), kInk, 0.35));
    image.setPixelColor(24, y, kInk);
  }
  return image;
}

QImage FrameLeft() {
  const QColor columns[7] = {kOuterEdge,
                             QColor(0x2B, 0x32, 0x3B),
                             QColor(0x24, 0x2A, 0x32),
                             QColor(0x24, 0x2A, 0x32),
                             QColor(0x22, 0x28, 0x2F),
                             QColor(0x1A, 0x1E, 0x24),
                             kInk};
  // 7 columns wide and 8 rows tall, one colour per column, so it tiles downwards.
  return Columns(7, 8, [&](int x) { return columns[x]; });
}

QImage FrameRight() {
  const QColor columns[7] = {kInk,
                             QColor(0x2B, 0x32, 0x3B),
                             QColor(0x24, 0x2A, 0x32),
                             QColor(0x24, 0x2A, 0x32),
                             QColor(0x22, 0x28, 0x2F),
                             QColor(0x1A, 0x1E, 0x24),
                             kInk};
  return Columns(7, 8, [&](int x) { return columns[x]; });
}

// The bottom-left piece: the window's lit left edge and its rounded corner, outside of which the
// pixels are magenta so the window region leaves them out.
QImage LeftPanelLeft() {
  QImage body = PanelTile(16);
  // The lit edge runs down column 0, stopping above the bottom ink row.
  for (int y = 0; y < kPanelHeight - 1; ++y) body.setPixelColor(0, y, kOuterEdge);
  constexpr double r = 10.0;
  const double h = kPanelHeight;
  QPainterPath shape;
  shape.moveTo(16, 0);
  shape.lineTo(0, 0);
  shape.lineTo(0, h - r);
  // Qt angles run counter-clockwise, so this 90-degree sweep from 180 rounds the bottom-left
  // corner with radius 10.
  shape.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 180, 90);
  shape.lineTo(16, h);
  shape.closeSubpath();

  QImage layer = NewLayer(16, kPanelHeight);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(shape);
    p.drawImage(0, 0, body);
    // The lit edge turns into the dark bottom edge along the curve.
    QPainterPath rim;
    rim.moveTo(0.5, h - r);
    rim.arcTo(QRectF(0.5, h - 2 * r + 0.5, 2 * r - 1, 2 * r - 1), 180, 90);
    // The gradient runs diagonally across the curve, from the lit edge at its top to ink at the
    // bottom.
    QLinearGradient pen(QPointF(0, h - r), QPointF(r, h));
    pen.setColorAt(0, kOuterEdge);
    pen.setColorAt(1, kInk);
    p.setPen(QPen(QBrush(pen), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rim);
  }
  // Pixels less than half inside the curve leave the window; the rest blend towards black.
  return KeyOver(layer, Solid(16, kPanelHeight, Qt::black), 128);
}

QImage RightPanelRight() {
  QImage image = PanelTile(16);
  for (int y = 0; y < kPanelHeight; ++y) {
    // Columns 14 and 15 close the panel's right end, as CaptionRight does for the caption.
    image.setPixelColor(14, y, Mix(PanelRow(y), kInk, 0.35));
    image.setPixelColor(15, y, kInk);
  }
  return image;
}

// The recess that holds the transport buttons, mute and volume, with a round socket for play.
QPainterPath WellPath() {
  QPainterPath well;
  // A 310 x 35 pill joined with a circle of radius 23.5 around (201, 34.5). The circle runs from y
  // 11 to 58, beyond the pill's 17 to 52, which the fill gradient below spans.
  well.addRoundedRect(QRectF(94, 17, 310, 35), 17.5, 17.5);
  QPainterPath socket;
  socket.addEllipse(QPointF(kPlayCentreX, kPlayCentreY), 23.5, 23.5);
  return well.united(socket);
}

QImage ButtonPanel() {
  QImage image = PanelTile(kButtonPanelWidth);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath well = WellPath();
  // The lip, drawn 1 pixel lower first, leaves a lit line along the well's bottom edge.
  p.fillPath(well.translated(0, 1), kLip);
  QLinearGradient fill(0, 11, 0, 58);
  fill.setColorAt(0, kWellTop);
  fill.setColorAt(1, kWellBottom);
  p.fillPath(well, fill);
  p.setClipPath(well);
  // Clipped to the well and shifted 1.2 down, the dark stroke shows only along the inside of the
  // top edge.
  p.setPen(QPen(WithAlpha(Qt::black, 170), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(well.translated(0, 1.2));
  return image;
}

// ---- Glyphs, as filled paths around a centre point.

QPainterPath Triangle(QPointF tip, double w, double h, bool pointsRight) {
  // The base lies w behind the tip, on the side the triangle points away from.
  const double base = pointsRight ? tip.x() - w : tip.x() + w;
  QPainterPath path;
  path.moveTo(tip);
  path.lineTo(base, tip.y() - h / 2);
  path.lineTo(base, tip.y() + h / 2);
  path.closeSubpath();
  return path;
}

QPainterPath Stroked(const QPainterPath& line, double width, Qt::PenCapStyle cap = Qt::SquareCap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::MiterJoin);
  // simplified() merges overlapping outlines into one path, so it fills without seams.
  return stroker.createStroke(line).simplified();
}

QPainterPath RewindGlyph(QPointF c) {  // |<<
  // A 2-pixel bar at the left, then two left-pointing triangles 6 apart.
  const double left = c.x() - 7, h = 9;
  QPainterPath path;
  path.addRect(QRectF(left, c.y() - h / 2, 2, h));
  path.addPath(Triangle(QPointF(left + 2, c.y()), 6, h, false));
  path.addPath(Triangle(QPointF(left + 8, c.y()), 6, h, false));
  return path.simplified();
}

QPainterPath EndGlyph(QPointF c) {  // >>|
  const double right = c.x() + 7, h = 9;
  QPainterPath path;
  path.addRect(QRectF(right - 2, c.y() - h / 2, 2, h));
  path.addPath(Triangle(QPointF(right - 2, c.y()), 6, h, true));
  path.addPath(Triangle(QPointF(right - 8, c.y()), 6, h, true));
  return path.simplified();
}

QPainterPath BackGlyph(QPointF c) { return Triangle(QPointF(c.x() - 5, c.y()), 9, 11, false); }
QPainterPath ForwardGlyph(QPointF c) { return Triangle(QPointF(c.x() + 5, c.y()), 9, 11, true); }

// The tip is 8 right of centre and the base 5.5 left of it, nudging the triangle's mass towards
// the disc's middle.
QPainterPath PlayGlyph(QPointF c) { return Triangle(QPointF(c.x() + 8, c.y()), 13.5, 16, true); }

QPainterPath PauseGlyph(QPointF c) {
  QPainterPath path;
  path.addRoundedRect(QRectF(c.x() - 5.5, c.y() - 7.5, 4, 15), 1, 1);
  path.addRoundedRect(QRectF(c.x() + 1.5, c.y() - 7.5, 4, 15), 1, 1);
  return path;
}

QPainterPath SpeakerGlyph(QPointF c, bool muted) {
  const double x = c.x() - 6.5;
  QPainterPath speaker;
  speaker.addRect(QRectF(x, c.y() - 2.5, 3, 5));
  QPainterPath cone;
  cone.moveTo(x + 3, c.y() - 2.5);
  cone.lineTo(x + 7.5, c.y() - 6.5);
  cone.lineTo(x + 7.5, c.y() + 6.5);
  cone.lineTo(x + 3, c.y() + 2.5);
  cone.closeSubpath();
  speaker = speaker.united(cone);
  // Two sound waves of radius 3.5 and 6.5 around the cone's mouth, each sweeping from -50 to 50
  // degrees.
  for (const double radius : {3.5, 6.5}) {
    QPainterPath arc;
    const QRectF box(x + 7.5 - radius, c.y() - radius, 2 * radius, 2 * radius);
    arc.arcMoveTo(box, -50);
    arc.arcTo(box, -50, 100);
    speaker = speaker.united(Stroked(arc, 1.5, Qt::FlatCap));
  }
  if (!muted) return speaker.simplified();
  // Muted: a slash across the whole speaker, cut free of it by a thin gap.
  QPainterPath slash;
  slash.moveTo(c.x() - 7, c.y() + 7);
  slash.lineTo(c.x() + 7, c.y() - 7);
  // Subtracts a 3.8-wide stroke and adds back a 1.7-wide one, leaving a gap of about 1 pixel on
  // each side of the slash.
  return speaker.subtracted(Stroked(slash, 3.8)).united(Stroked(slash, 1.7)).simplified();
}

QPainterPath FullscreenGlyph(QPointF c, bool shrink) {
  const double hw = 6.5, hh = 5.5, arm = 4;
  QPainterPath lines;
  for (const int sx : {-1, 1}) {
    for (const int sy : {-1, 1}) {
      const QPointF corner(c.x() + sx * hw, c.y() + sy * hh);
      if (!shrink) {  // brackets at the outer corners
        lines.moveTo(corner.x(), corner.y() - sy * arm);
        lines.lineTo(corner);
        lines.lineTo(corner.x() - sx * arm, corner.y());
      } else {  // brackets turned inwards
        const QPointF inner(corner.x() - sx * arm, corner.y() - sy * arm);
        lines.moveTo(inner.x(), corner.y());
        lines.lineTo(inner);
        lines.lineTo(corner.x(), inner.y());
      }
    }
  }
  // The lines become a filled outline, so DrawGlyph can fill them like other glyphs.
  return Stroked(lines, 1.8);
}

QPainterPath MinimiseGlyph(QPointF c) {
  QPainterPath path;
  path.addRect(QRectF(c.x() - 5, c.y() + 2.5, 10, 2));
  return path;
}

QPainterPath MaximiseGlyph(QPointF c) {
  QPainterPath path;
  path.addRect(QRectF(c.x() - 5, c.y() - 4.5, 10, 9));
  path.addRect(QRectF(c.x() - 3.8, c.y() - 2.3, 7.6, 5.6));
  // Odd-even filling turns the two rectangles into a window frame: the inner one is cut out.
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

QPainterPath CloseGlyph(QPointF c) {
  QPainterPath cross;
  cross.moveTo(c.x() - 4.2, c.y() - 4.2);
  cross.lineTo(c.x() + 4.2, c.y() + 4.2);
  cross.moveTo(c.x() + 4.2, c.y() - 4.2);
  cross.lineTo(c.x() - 4.2, c.y() + 4.2);
  return Stroked(cross, 1.9, Qt::FlatCap);
}

// A glyph with a soft drop shadow, moved down and right while pressed.
void DrawGlyph(QPainter& p, const QPainterPath& glyph, Look look) {
  const QPainterPath placed = glyph.translated(GlyphShift(look));
  // Disabled and pressed looks get no shadow; pressed ones are shifted instead.
  if (look != Look::Disabled && !IsPressed(look)) {
    p.fillPath(placed.translated(0, 1), WithAlpha(Qt::black, 150));
  }
  p.fillPath(placed, GlyphColour(look));
}

// ---- Raised key caps.

struct CapColours {
  QColor top, bottom, gloss, rim;
};

CapColours CapLook(Look look) {
  switch (look) {
    case Look::Normal:
      return {QColor(0x4A, 0x54, 0x61), QColor(0x2C, 0x33, 0x3C), QColor(0x68, 0x73, 0x81), kInk};
    case Look::Hover:
      return {QColor(0x5A, 0x66, 0x74), QColor(0x36, 0x3E, 0x48), QColor(0x80, 0x8C, 0x99), kInk};
    case Look::Pressed:
      return {QColor(0x1C, 0x21, 0x27), QColor(0x2A, 0x31, 0x39), Qt::transparent, kInk};
    case Look::Disabled:
      return {QColor(0x2B, 0x31, 0x38), QColor(0x25, 0x2A, 0x31), QColor(0x32, 0x38, 0x40),
              QColor(0x13, 0x16, 0x1A)};
    case Look::On:
      return {QColor(0x24, 0x7D, 0x9F), QColor(0x15, 0x52, 0x69), QColor(0x42, 0xA4, 0xC8),
              QColor(0x06, 0x22, 0x2D)};
    case Look::OnHover:
      return {QColor(0x2E, 0x93, 0xBA), QColor(0x1B, 0x66, 0x82), QColor(0x58, 0xBC, 0xE0),
              QColor(0x06, 0x22, 0x2D)};
    case Look::OnPressed:
      return {QColor(0x11, 0x42, 0x55), QColor(0x1A, 0x5D, 0x77), Qt::transparent,
              QColor(0x06, 0x22, 0x2D)};
  }
  return {};
}

void DrawCap(QPainter& p, const QRectF& box, double radius, Look look) {
  const CapColours colours = CapLook(look);
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, colours.top);
  fill.setColorAt(1, colours.bottom);
  p.fillPath(shape, fill);
  // Only the pressed looks carry a transparent gloss; they get an inner shadow instead.
  if (colours.gloss.alpha() > 0) {
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(colours.gloss, 1));
    p.setBrush(Qt::NoBrush);
    // Clipped and shifted 1 down, the stroke leaves a lit line inside the cap's top edge.
    p.drawPath(shape.translated(0, 1));
    p.restore();
  } else {  // pressed: a shadow along the inside of the top edge
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(WithAlpha(Qt::black, 140), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape.translated(0, 1.2));
    p.restore();
  }
  p.setPen(QPen(colours.rim, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

// A transport-style button: a cap with a glyph, keyed against the panel behind it.
QImage CapButton(QPoint at, int frameW, int frameH, QRectF cap, const std::vector<Look>& looks,
                 const QImage& panel, const std::function<QPainterPath(QPointF, Look)>& glyph) {
  // Copies the panel at the button's place, so each frame keys against what shows behind it in the
  // window.
  const QImage behind = panel.copy(at.x(), at.y(), frameW, frameH);
  return Strip(frameW, frameH, looks, behind, [&](QPainter& p, Look look) {
    DrawCap(p, cap, 4, look);
    DrawGlyph(p, glyph(cap.center(), look), look);
  });
}

QImage PlayButton(const QImage& panel) {
  const QImage behind = panel.copy(kPlayAt.x(), kPlayAt.y(), 42, 43);
  return Strip(42, 43, kToggleLooks, behind, [](QPainter& p, Look look) {
    const QPointF c(21, 21.5);
    constexpr double r = 19.5;
    QColor top, bottom, rim(0x07, 0x2C, 0x3A);
    switch (look) {
      case Look::Normal:
      case Look::On:
        top = QColor(0x5C, 0xCB, 0xEE);
        bottom = QColor(0x17, 0x73, 0x96);
        break;
      case Look::Hover:
      case Look::OnHover:
        top = QColor(0x84, 0xDD, 0xF8);
        bottom = QColor(0x20, 0x8D, 0xB5);
        break;
      case Look::Pressed:
      case Look::OnPressed:
        top = QColor(0x13, 0x5E, 0x7B);
        bottom = QColor(0x21, 0x85, 0xAB);
        break;
      case Look::Disabled:
        top = QColor(0x3C, 0x44, 0x4E);
        bottom = QColor(0x26, 0x2C, 0x33);
        rim = QColor(0x10, 0x13, 0x17);
        break;
    }
    QLinearGradient fill(c.x(), c.y() - r, c.x(), c.y() + r);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1.2));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    if (!IsPressed(look)) {  // a soft gloss over the upper half
      QPainterPath gloss;
      gloss.addEllipse(QPointF(c.x(), c.y() - 8), 14, 9);
      QPainterPath disc;
      disc.addEllipse(c, r - 1.5, r - 1.5);
      QLinearGradient shine(0, c.y() - 17, 0, c.y());
      shine.setColorAt(0, WithAlpha(Qt::white, look == Look::Disabled ? 25 : 80));
      shine.setColorAt(1, WithAlpha(Qt::white, 0));
      p.fillPath(gloss.intersected(disc), shine);
    }
    // On looks show pause, the others play.
    const QPainterPath glyph = IsOn(look) ? PauseGlyph(c) : PlayGlyph(c);
    const QPainterPath placed = glyph.translated(GlyphShift(look));
    if (look != Look::Disabled && !IsPressed(look)) {
      p.fillPath(placed.translated(0, 1), WithAlpha(QColor(0x04, 0x26, 0x33), 160));
    }
    p.fillPath(placed, look == Look::Disabled ? QColor(0x5E, 0x66, 0x70)
                       : IsPressed(look)      ? QColor(0xD8, 0xEE, 0xF6)
                                              : Qt::white);
  });
}

// Caption buttons hang from the top edge: only the glyph at rest, a tab behind it on hover.
QImage CaptionButton(int frameW, double capLeft, bool danger,
                     const std::function<QPainterPath(QPointF)>& glyph) {
  // Caption buttons lie on plain caption rows, so a fresh caption tile is their background.
  const QImage behind = CaptionTile(frameW);
  constexpr double capW = 24, capH = 21;
  return Strip(frameW, 22, kShotLooks, behind, [&](QPainter& p, Look look) {
    // The box starts at y -4.5, so only its bottom corners fall inside the 22-row frame.
    const QRectF box(capLeft + 0.5, -4.5, capW - 1, capH + 4);  // top corners lie above the frame
    if (look == Look::Hover || look == Look::Pressed) {
      QPainterPath tab;
      tab.addRoundedRect(box, 4, 4);
      QColor top, bottom;
      if (danger) {
        top = look == Look::Hover ? QColor(0xD6, 0x4D, 0x42) : QColor(0x86, 0x28, 0x21);
        bottom = look == Look::Hover ? QColor(0xA8, 0x35, 0x2D) : QColor(0xA0, 0x32, 0x2A);
      } else {
        top = look == Look::Hover ? QColor(0x55, 0x60, 0x6E) : QColor(0x1A, 0x1E, 0x24);
        bottom = look == Look::Hover ? QColor(0x3C, 0x45, 0x50) : QColor(0x27, 0x2D, 0x35);
      }
      QLinearGradient fill(0, 0, 0, capH);
      fill.setColorAt(0, top);
      fill.setColorAt(1, bottom);
      p.fillPath(tab, fill);
      p.setPen(QPen(kInk, 1));
      p.setBrush(Qt::NoBrush);
      p.drawPath(tab);
    }
    // The glyph centres on the tab, half a pixel below the cap's middle.
    DrawGlyph(p, glyph(QPointF(capLeft + capW / 2, capH / 2 + 0.5)), look);
  });
}

// ---- Sliders and the position bar.

// The volume slider's groove, 68 x 13, as a layer to lay over the well it sits in.
QImage VolumeGroove(bool on) {
  QImage layer = NewLayer(68, 13);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath groove;
  // A 66 x 5 groove with fully rounded ends, preceded by a lit lip 1 pixel lower.
  groove.addRoundedRect(QRectF(1, 4, 66, 5), 2.5, 2.5);
  p.fillPath(groove.translated(0, 1), kLip);
  QLinearGradient fill(0, 4, 0, 9);
  if (on) {
    fill.setColorAt(0, kAccentLight);
    fill.setColorAt(0.4, kAccent);
    fill.setColorAt(1, kAccentDeep);
  } else {
    fill.setColorAt(0, QColor(0x03, 0x04, 0x05));
    fill.setColorAt(1, QColor(0x1C, 0x21, 0x27));
  }
  p.fillPath(groove, fill);
  return layer;
}

QImage VolumeTrack(const QImage& panel, bool on) {
  return KeyOver(VolumeGroove(on), panel.copy(kVolumeAt.x(), kVolumeAt.y(), 68, 13));
}

void DrawKnob(QPainter& p, const QRectF& box, Look look) {
  QColor top, bottom, rim = kInk;
  switch (look) {
    case Look::Hover:
      top = Qt::white;
      bottom = QColor(0xB9, 0xC4, 0xCF);
      rim = QColor(0x0E, 0x4E, 0x66);
      break;
    case Look::Pressed:
      top = QColor(0x9A, 0xA6, 0xB2);
      bottom = QColor(0xC4, 0xCD, 0xD6);
      break;
    case Look::Disabled:
      top = QColor(0x4C, 0x54, 0x5E);
      bottom = QColor(0x35, 0x3B, 0x43);
      break;
    default:
      top = QColor(0xE6, 0xEB, 0xF0);
      bottom = QColor(0x95, 0xA1, 0xAD);
      break;
  }
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  p.setPen(QPen(rim, 1));
  p.setBrush(fill);
  p.drawEllipse(box);
  if (look != Look::Disabled) {  // an accent pip in the middle
    p.setPen(Qt::NoPen);
    p.setBrush(look == Look::Pressed ? kAccentDeep : kAccent);
    p.drawEllipse(box.center(), 1.3, 1.3);
  }
}

// A layer drawn over a background, without keying.
QImage Over(const QImage& behind, const QImage& layer) {
  QImage out = behind.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&out);
    p.drawImage(0, 0, layer);
  }
  return out.convertToFormat(QImage::Format_RGB32);
}

QImage VolumeThumb(const QImage& panel) {
  // Behind the thumb (ButtonY 2): the slider's groove and the well around it.
  const QImage scene = Over(panel.copy(kVolumeAt.x(), kVolumeAt.y(), 68, 13), VolumeGroove(false));
  // Every thumb frame keys against the same 12 x 9 patch at x 20 of the off groove, whatever the
  // slider's value.
  const QImage behind = scene.copy(20, 2, 12, 9);
  return Strip(12, 9, kShotLooks, behind,
               [](QPainter& p, Look look) { DrawKnob(p, QRectF(1.5, 0.5, 9, 8), look); });
}

constexpr int kBarHeight = 9;
constexpr int kBarCap = 5;

// One piece of the position bar, as a layer: a 5-pixel groove across the 9-pixel band, with a
// rounded left end (-1), right end (1) or none (0).
QImage BarGroove(int w, bool on, int roundedEnd) {
  QImage layer = NewLayer(w, kBarHeight);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  // The box runs 20 pixels past both sides, so an end that stays unrounded runs straight off the
  // piece. Setting left or right brings that rounded end inside.
  QRectF box(-20, 2, w + 40, 5);
  if (roundedEnd < 0) box.setLeft(0.5);
  if (roundedEnd > 0) box.setRight(w - 0.5);
  QPainterPath groove;
  groove.addRoundedRect(box, 2.5, 2.5);
  QLinearGradient fill(0, 2, 0, 7);
  if (on) {
    fill.setColorAt(0, kAccentLight);
    fill.setColorAt(0.4, kAccent);
    fill.setColorAt(1, kAccentDeep);
  } else {
    fill.setColorAt(0, QColor(0x06, 0x07, 0x09));
    fill.setColorAt(0.3, QColor(0x24, 0x2A, 0x31));
    fill.setColorAt(1, QColor(0x30, 0x37, 0x40));
  }
  p.fillPath(groove, fill);
  return layer;
}

QImage BarBand(int w) { return PanelTile(w).copy(0, 0, w, kBarHeight); }

QImage BarPiece(int w, bool on, int roundedEnd) {
  // Keyed at 96, so faint fringes of the groove's rounded ends are cut away.
  return KeyOver(BarGroove(w, on, roundedEnd), BarBand(w), 96);
}

QImage BarThumb() {
  // The thumb keys against a plain off-groove piece, so it sits on the same background anywhere on
  // the bar.
  const QImage behind = Over(BarBand(11), BarGroove(11, false, 0));
  return Strip(11, kBarHeight, kShotLooks, behind,
               [](QPainter& p, Look look) { DrawKnob(p, QRectF(1, 0.5, 9, 8), look); });
}

// ---- Scroll bars (opaque: the skin gives their parts no transparent colour).

QColor ScrollColumn(int x) {
  // Column 0 is the edge towards the content, columns 7-9 the centre groove, the rest track.
  if (x == 0) return kTrackEdge;
  if (x >= 7 && x <= 9) return kTrackGroove;
  return kTrack;
}

QImage TrackV() { return Columns(kScrollThickness, 16, ScrollColumn); }

struct ThumbColours {
  QColor body, light, rim;
};

ThumbColours ThumbLook(Look look) {
  switch (look) {
    case Look::Hover:
      return {QColor(0x5E, 0x6A, 0x79), QColor(0x7A, 0x86, 0x94), QColor(0x24, 0x2A, 0x31)};
    case Look::Pressed:
      return {kAccentDeep, kAccent, QColor(0x0A, 0x3A, 0x4B)};
    case Look::Disabled:
      return {QColor(0x1E, 0x23, 0x29), QColor(0x24, 0x2A, 0x30), QColor(0x17, 0x1A, 0x1F)};
    default:
      return {QColor(0x48, 0x52, 0x5F), QColor(0x5F, 0x6A, 0x78), QColor(0x22, 0x28, 0x2F)};
  }
}

// A vertical thumb frame, 17 x 17: 2-pixel caps at top and bottom, identical rows between them so
// the thumb stretches cleanly.
QImage ThumbFrameV(Look look) {
  const ThumbColours c = ThumbLook(look);
  QImage frame = Columns(kScrollThickness, kScrollThickness, ScrollColumn);
  // The thumb covers columns 4 to 12 and rows 1 to 15, keeping the track visible around it.
  constexpr int left = 4, right = 12;
  for (int y = 1; y <= 15; ++y) {
    const bool capRow = y == 1 || y == 15;
    for (int x = left; x <= right; ++x) {
      QColor colour;
      if (x == left || x == right) {
        colour = c.rim;
      } else if (capRow) {
        colour = c.rim;
      } else if (x == left + 1) {
        colour = c.light;
      } else {
        // The body darkens rightwards: column 6 uses 0 and column 11 uses 0.35 * 5 / 5 = 0.35 of
        // the rim colour.
        colour = Mix(c.body, c.rim, 0.35 * (x - left - 2) / (right - left - 3));
      }
      // The corners of the cap rows are softened 60 percent towards the track, rounding them.
      if (capRow && (x == left || x == right)) colour = Mix(colour, ScrollColumn(x), 0.6);
      frame.setPixelColor(x, y, colour);
    }
  }
  return frame;
}

QImage ArrowFrame(Look look, bool down, bool horizontal) {
  QImage frame = Columns(kScrollThickness, kScrollThickness, ScrollColumn);
  {
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    QColor cap, glyph;
    switch (look) {
      case Look::Hover:
        cap = QColor(0x2C, 0x33, 0x3C);
        glyph = Qt::white;
        break;
      case Look::Pressed:
        cap = QColor(0x08, 0x0A, 0x0C);
        glyph = kAccent;
        break;
      case Look::Disabled:
        cap = kTrack;
        glyph = QColor(0x2E, 0x35, 0x3D);
        break;
      default:
        cap = QColor(0x1C, 0x21, 0x27);
        glyph = QColor(0x9A, 0xA5, 0xB1);
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(cap);
    p.drawRoundedRect(QRectF(2.5, 2, 12, 13), 2.5, 2.5);
    // Drawn pointing up or down; horizontal arrows are the transposed frames.
    const QPointF c = QPointF(8.5, 8.5) + GlyphShift(look);
    QPainterPath arrow;
    const double dir = down ? 1 : -1;
    arrow.moveTo(c.x(), c.y() + dir * 2.5);
    arrow.lineTo(c.x() - 4, c.y() - dir * 1.8);
    arrow.lineTo(c.x() + 4, c.y() - dir * 1.8);
    arrow.closeSubpath();
    p.fillPath(arrow, glyph);
  }
  return horizontal ? Transposed(frame) : frame;
}

// ---- Other pieces.

QImage ResizeGrip(const QImage& rightPanelRight) {
  // The bottom-right 12 x 12 of the right panel's end piece, where the grip sits.
  const QImage behind = rightPanelRight.copy(4, kPanelHeight - 12, 12, 12);
  return Strip(12, 12, kShotLooks, behind, [](QPainter& p, Look look) {
    QColor dot;
    switch (look) {
      case Look::Hover:
        dot = QColor(0x9A, 0xA6, 0xB3);
        break;
      case Look::Pressed:
        dot = kAccent;
        break;
      case Look::Disabled:
        dot = QColor(0x33, 0x3A, 0x42);
        break;
      default:
        dot = QColor(0x64, 0x6F, 0x7D);
        break;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const int x : {1, 5, 9}) {
      for (const int y : {1, 5, 9}) {
        // Keeps only the six dots with x + y of at least 10, a triangle towards the bottom-right
        // corner.
        if (x + y < 10) continue;
        // A dark copy 1 pixel down-right shadows each dot.
        p.fillRect(x + 1, y + 1, 2, 2, kInk);
        p.fillRect(x, y, 2, 2, dot);
      }
    }
  });
}

QImage BrandingBottom() {
  const QColor rows[6] = {kInk,
                          QColor(0x2E, 0x35, 0x3F),
                          QColor(0x25, 0x2B, 0x33),
                          QColor(0x22, 0x28, 0x2F),
                          QColor(0x1A, 0x1E, 0x24),
                          kInk};
  // 280 x 6 with one colour per row.
  return Rows(280, 6, [&](int y) { return rows[y]; });
}

// The first 226 columns, transposed into a 6 x 226 strip.
QImage BrandingRight() { return Transposed(BrandingBottom().copy(0, 0, 226, 6)); }

}  // namespace

std::vector<Artwork> DrawAll() {
  // These pieces are built once and used both as pictures and as backgrounds for the buttons keyed
  // over them.
  const QImage buttonPanel = ButtonPanel();
  const QImage rightPanelRight = RightPanelRight();
  // The full screen button keys against this tile at (0, 22).
  const QImage rightPanelMiddle = PanelTile(16);

  const auto back = [](QPointF c, Look) { return BackGlyph(c); };
  const auto forward = [](QPointF c, Look) { return ForwardGlyph(c); };
  const auto rewind = [](QPointF c, Look) { return RewindGlyph(c); };
  const auto end = [](QPointF c, Look) { return EndGlyph(c); };
  const auto mute = [](QPointF c, Look look) { return SpeakerGlyph(c, IsOn(look)); };
  const auto fullscreen = [](QPointF c, Look look) { return FullscreenGlyph(c, IsOn(look)); };

  std::vector<Artwork> art = {
      {203, "IDR_BACKBUTTON", 4,
       CapButton(kBackAt, 52, 25, QRectF(1.5, 0.5, 44, 24), kShotLooks, buttonPanel, back)},
      {204, "IDR_BRANDING_BOTTOM", 1, BrandingBottom()},
      {205, "IDR_BRADING_RIGHT", 1, BrandingRight()},
      {206, "IDR_BUTTON_PANEL", 1, buttonPanel},
      {207, "IDR_BUTTON_TILE", 1, PanelTile(16)},
      {208, "IDR_ENDBUTTON", 4,
       CapButton(kEndAt, 26, 25, QRectF(0.5, 0.5, 24, 24), kShotLooks, buttonPanel, end)},
      {209, "IDR_FORWARDBUTTON", 4,
       CapButton(kForwardAt, 52, 25, QRectF(4.5, 0.5, 44, 24), kShotLooks, buttonPanel, forward)},
      {216, "IDR_RESIZE_WINDOW", 4, ResizeGrip(rightPanelRight)},
      {217, "IDR_REWINDBUTTON", 4,
       CapButton(kRewindAt, 26, 25, QRectF(0.5, 0.5, 24, 24), kShotLooks, buttonPanel, rewind)},
      {219, "IDR_SCROLLBARBUTTONDWN", 4,
       OpaqueStrip(kShotLooks, [](Look l) { return ArrowFrame(l, true, false); })},
      {221, "IDR_SCROLLBARBUTTONUP", 4,
       OpaqueStrip(kShotLooks, [](Look l) { return ArrowFrame(l, false, false); })},
      {223, "IDR_SLIDER_OFF", 1, VolumeTrack(buttonPanel, false)},
      {224, "IDR_SLIDER_ON", 1, VolumeTrack(buttonPanel, true)},
      {225, "IDR_SLIDERTHUMB", 4, VolumeThumb(buttonPanel)},
      {226, "IDR_SCROLLBARBUTTONLEFT", 4,
       OpaqueStrip(kShotLooks, [](Look l) { return ArrowFrame(l, false, true); })},
      {227, "IDR_SCROLLBARBUTTONRIGHT", 4,
       OpaqueStrip(kShotLooks, [](Look l) { return ArrowFrame(l, true, true); })},
      {228, "IDR_SCROLLBARTRACKH", 1, Transposed(TrackV())},
      {229, "IDR_SCROLLBARTRACKV", 1, TrackV()},
      {230, "IDR_SCROLLBARBUTTONTHUMBV", 4, OpaqueStrip(kShotLooks, ThumbFrameV)},
      {231, "IDR_SCROLLBARBUTTONTHUMBH", 4,
       OpaqueStrip(kShotLooks, [](Look l) { return Transposed(ThumbFrameV(l)); })},
      {234, "IDR_LEFT_PANEL_MIDDLE", 1, PanelTile(16)},
      {235, "IDR_LEFT_PANEL_RIGHT", 1, PanelTile(77)},
      {236, "IDR_LEFT_PANEL_LEFT", 1, LeftPanelLeft()},
      {237, "IDR_RIGHT_PANEL_RIGHT", 1, rightPanelRight},
      {238, "IDR_RIGHT_PANEL_LEFT", 1, PanelTile(77)},
      {239, "IDR_RIGHT_PANEL_MIDDLE", 1, rightPanelMiddle},
      {240, "IDR_FRAME_RIGHT", 1, FrameRight()},
      {241, "IDR_FRAME_LEFT", 1, FrameLeft()},
      {242, "IDR_FULLSCREENBUTTON", 7,
       CapButton(QPoint(0, 22), 22, 25, QRectF(0.5, 0.5, 21, 24), kToggleLooks, rightPanelMiddle,
                 fullscreen)},
      {243, "IDR_CAPTION_TOP", 1, CaptionTile(16)},
      {244, "IDR_CAPTION_LEFT", 1, CaptionLeft()},
      {245, "IDR_CAPTION_RIGHT", 1, CaptionRight()},
      {249, "IDR_PLAYPAUSEBUTTON", 7, PlayButton(buttonPanel)},
      {253, "IDR_MINIMISE", 4, CaptionButton(26, 1, false, MinimiseGlyph)},
      {254, "IDR_CLOSE", 4, CaptionButton(26, 1, true, CloseGlyph)},
      {255, "IDR_MAXIMISE", 4, CaptionButton(25, 0, false, MaximiseGlyph)},
      {269, "IDR_MUTEBUTTON", 7,
       CapButton(kMuteAt, 26, 23, QRectF(2.5, 0.5, 21, 22), kToggleLooks, buttonPanel, mute)},
      {277, "IDR_TRACKBAR_OFFLEFT", 1, BarPiece(kBarCap, false, -1)},
      {278, "IDR_TRACKBAR_OFFMIDDLE", 1, BarPiece(4, false, 0)},
      {279, "IDR_TRACKBAR_OFFRIGHT", 1, BarPiece(kBarCap, false, 1)},
      {280, "IDR_TRACKBAR_ONLEFT", 1, BarPiece(kBarCap, true, -1)},
      {281, "IDR_TRACKBAR_ONMIDDLE", 1, BarPiece(4, true, 0)},
      {282, "IDR_TRACKBAR_ONRIGHT", 1, BarPiece(kBarCap, true, 1)},
      {283, "IDR_TRACKBARTHUMB", 4, BarThumb()},
  };
  // Converts every picture to one format, whatever path produced it.
  for (Artwork& a : art) a.image = a.image.convertToFormat(QImage::Format_RGB32);
  // Sorted by id, so the output order does not depend on the order of this list.
  std::sort(art.begin(), art.end(), [](const Artwork& a, const Artwork& b) { return a.id < b.id; });
  return art;
}

}  // namespace velmorax::skinart
