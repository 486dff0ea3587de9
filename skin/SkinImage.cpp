/*
 * Loads skin pictures from one of two places: compiled-in resources, found by an IDR_ name in a
 * fixed table, or a file path. Each picture is decoded into an opaque RGB32 image. Once a
 * transparent colour is set, a second ARGB32 copy with that colour's pixels zeroed is rebuilt on
 * every decode and every colour change. Draw copies from that copy instead of the opaque image.
 */
#include "skin/SkinImage.h"

#include <QFile>
#include <map>

namespace velmorax {
namespace {

// Built once on the first call; keys are exact, case-sensitive image names.
const std::map<std::string, int>& ImageTable() {
  static const std::map<std::string, int> table = {
      {"IDR_BACKBUTTON", 203},           {"IDR_BRANDING_BOTTOM", 204},
      {"IDR_BRADING_RIGHT", 205},        {"IDR_BUTTON_PANEL", 206},
      {"IDR_BUTTON_TILE", 207},          {"IDR_ENDBUTTON", 208},
      {"IDR_FORWARDBUTTON", 209},        {"IDR_PLAYPAUSEBUTTON", 249},
      {"IDR_RESIZE_WINDOW", 216},        {"IDR_REWINDBUTTON", 217},
      {"IDR_SCROLLBARBUTTONDWN", 219},   {"IDR_SCROLLBARBUTTONUP", 221},
      {"IDR_SCROLLBARBUTTONLEFT", 226},  {"IDR_SCROLLBARBUTTONRIGHT", 227},
      {"IDR_SCROLLBARBUTTONTHUMBV", 230}, {"IDR_SCROLLBARBUTTONTHUMBH", 231},
      {"IDR_SCROLLBARTRACKV", 229},      {"IDR_SCROLLBARTRACKH", 228},
      {"IDR_SLIDER_OFF", 223},           {"IDR_SLIDER_ON", 224},
      {"IDR_SLIDERTHUMB", 225},          {"IDR_LEFT_PANEL_LEFT", 236},
      {"IDR_LEFT_PANEL_MIDDLE", 234},    {"IDR_LEFT_PANEL_RIGHT", 235},
      {"IDR_RIGHT_PANEL_LEFT", 238},     {"IDR_RIGHT_PANEL_MIDDLE", 239},
      {"IDR_RIGHT_PANEL_RIGHT", 237},    {"IDR_FRAME_LEFT", 241},
      {"IDR_FRAME_RIGHT", 240},          {"IDR_FULLSCREENBUTTON", 242},
      {"IDR_CAPTION_LEFT", 244},         {"IDR_CAPTION_TOP", 243},
      {"IDR_CAPTION_RIGHT", 245},        {"IDR_CLOSE", 254},
      {"IDR_MINIMISE", 253},             {"IDR_MAXIMISE", 255},
      {"IDR_MUTEBUTTON", 269},           {"IDR_TRACKBAR_OFFLEFT", 277},
      {"IDR_TRACKBAR_OFFMIDDLE", 278},   {"IDR_TRACKBAR_OFFRIGHT", 279},
      {"IDR_TRACKBAR_ONLEFT", 280},      {"IDR_TRACKBAR_ONMIDDLE", 281},
      {"IDR_TRACKBAR_ONRIGHT", 282},     {"IDR_TRACKBARTHUMB", 283},
  };
  return table;
}

}  // namespace

int SkinImageResourceId(const std::string& name) {
  const auto found = ImageTable().find(name);
  return found == ImageTable().end() ? -1 : found->second;
}

bool SkinImage::Load(const std::string& name) {
  // A table name clears the image before reading, so an unreadable or undecodable resource leaves
  // it empty; the call still returns true.
  if (const int id = SkinImageResourceId(name); id >= 0) {
    QFile resource(QStringLiteral(":/skin/images/%1").arg(id));
    Clear();
    if (resource.open(QIODevice::ReadOnly)) Decode(resource.readAll());
    return true;
  }
  QFile file(QString::fromStdString(name));
  // A missing or empty file returns false without clearing, so the previously loaded picture
  // stays.
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return false;
  return Decode(bytes);
}

bool SkinImage::Decode(const QByteArray& bytes) {
  QImage decoded;
  if (!decoded.loadFromData(bytes)) {
    Clear();
    return false;
  }
  // RGB32 stores each pixel as 0xFFRRGGBB, which the colour comparison in RebuildTransparentCopy
  // relies on.
  image_ = decoded.convertToFormat(QImage::Format_RGB32);
  RebuildTransparentCopy();
  return true;
}

void SkinImage::Clear() {
  image_ = QImage();
  transparent_ = QImage();
}

void SkinImage::SetTransparentColour(ColorRef colour) {
  hasTransparentColour_ = true;
  transparentColour_ = colour;
  RebuildTransparentCopy();
}

void SkinImage::RebuildTransparentCopy() {
  // Dropped first, so when there is no colour or no picture, no copy from an earlier image
  // survives.
  transparent_ = QImage();
  if (!hasTransparentColour_ || image_.isNull()) return;
  transparent_ = image_.convertToFormat(QImage::Format_ARGB32);
  // Alpha is masked off on both sides so only red, green and blue are compared; with
  // MakeColorRef(255, 0, 255), every 0xFFFF00FF pixel becomes 0, fully transparent.
  const QRgb key = ToQColor(transparentColour_).rgb() & 0x00FFFFFF;
  for (int y = 0; y < transparent_.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(transparent_.scanLine(y));
    for (int x = 0; x < transparent_.width(); ++x) {
      if ((line[x] & 0x00FFFFFF) == key) line[x] = 0;
    }
  }
}

void SkinImage::Draw(QPainter& painter, int x, int y, int w, int h, int srcX, int srcY) const {
  if (image_.isNull()) return;
  if (w == -1) w = image_.width();
  if (h == -1) h = image_.height();
  // Source and target rectangles are the same size, so the block is copied without scaling.
  const QImage& source = hasTransparentColour_ ? transparent_ : image_;
  painter.drawImage(QRect(x, y, w, h), source, QRect(srcX, srcY, w, h));
}

}  // namespace velmorax
