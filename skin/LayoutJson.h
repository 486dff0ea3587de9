#pragma once
// The control tree as laid out, for skin authors: every control's ID (number and name), type
// code, rectangle relative to its parent and absolute rectangle, own visible and enabled flags,
// and its children in order.
#include <QJsonObject>

namespace velmorax {

class CControl;

QJsonObject LayoutJson(const CControl& control);

// The name of a control ID ("IDC_PLAY"), or an empty text for an ID outside the table.
const char* ControlIdName(int id);

}  // namespace velmorax
