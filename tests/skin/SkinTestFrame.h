#pragma once
// Skin tests build into a window-less frame and feed the builder documents as the program
// stores them.
#include <QByteArray>
#include <QString>
#include <string>

#include "skin/OffscreenFrame.h"

namespace velmorax::test {

using SkinTestFrame = OffscreenFrame;

// A skin document as the program stores it: UTF-16 behind a byte-order mark.
inline QByteArray Utf16Document(const std::string& xml) {
  const QString text = QString::fromStdString(xml);
  return QByteArray("\xFF\xFE", 2) +
         QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace velmorax::test
