/*
 * Builds the QFonts the skinned controls use and draws their one-line centred captions without
 * changing the caller's painter state.
 */
#include "skin/SkinFont.h"

namespace velmorax {

QFont MakeSkinFont(const std::string& face, int pixelHeight, bool bold, std::size_t maxFaceLength) {
  QFont font;
  font.setFamily(QString::fromStdString(face).left(static_cast<qsizetype>(maxFaceLength)));
  // A height of zero or less keeps QFont's default size.
  if (pixelHeight > 0) font.setPixelSize(pixelHeight);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void DrawCentredText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                     ColorRef colour) {
  // save and restore keep the font, pen and background mode from leaking into the caller's later
  // drawing.
  painter.save();
  painter.setFont(font);
  painter.setPen(ToQColor(colour));
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

}  // namespace velmorax
