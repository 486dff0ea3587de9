#pragma once
// Fonts and one-line text as the skinned controls use them: skins give font sizes in points at
// the 96 dpi logical resolution the layout is measured in; text is drawn on one line with a
// transparent background.
#include <cstddef>
#include <string>

#include <QFont>
#include <QPainter>
#include <QRect>

#include "skin/SkinTypes.h"

namespace velmorax {

// Longest face names the controls keep (longer names are cut).
inline constexpr std::size_t kStaticTextFaceLength = 31;
inline constexpr std::size_t kTooltipFaceLength = 31;
inline constexpr std::size_t kListFaceLength = 15;

// A point size at 96 dpi in pixels (integer arithmetic: 9 pt -> 12 px).
constexpr int PointsToPixels(int points) { return points * 96 / 72; }

// An antialiased font of `pixelHeight` pixels, weight 700 when bold and 400 otherwise, the face
// cut to `maxFaceLength` characters.
QFont MakeSkinFont(const std::string& face, int pixelHeight, bool bold, std::size_t maxFaceLength);

// One line of text centred both ways in `rect`, background left as it is.
void DrawCentredText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                     ColorRef colour);

}  // namespace velmorax
