/*
 * Serialises a control tree to JSON for inspection, building it by recursion. Each object holds
 * the ID and its table name, the type code, the relative and absolute rectangles as [left, top,
 * right, bottom], the visible and enabled flags, and the children.
 */
#include "skin/LayoutJson.h"

#include <QJsonArray>

#include "skin/Control.h"
#include "skin/SkinValues.h"

namespace velmorax {
namespace {

QJsonArray RectJson(const Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

const char* ControlIdName(int id) {
  static const char* const kNames[] = {
      "IDC_MAIN_FRAME", "IDC_PLAY", "IDC_REWIND", "IDC_END", "IDC_FORWARD", "IDC_BACK",
      "IDC_VOLUMESLIDER", "IDC_PICTUREBOX_BRANDING", "IDC_PICTUREBOX_SLIDE", "IDC_THUMBNAIL_LISTBOX",
      "IDC_RESIZE_WINDOW", "IDC_LABEL_TITLE", "IDC_LABEL_AUTHOR", "IDC_SPLITTER_SLIDE", "IDC_FULLSCREEN",
      "IDC_CONTAINER_FRAME_LEFT", "IDC_CONTAINER_FRAME_RIGHT", "IDC_CONTAINER_CAPTION_LEFT",
      "IDC_CONTAINER_CAPTION_MIDDLE", "IDC_CONTAINER_CAPTION_RIGHT", "IDC_CONTAINER_EXPLORER",
      "IDC_CONTAINER_SLIDE", "IDC_CONTAINER_MAINLEFT", "IDC_CONTAINER_MAINLEFT_LEFT",
      "IDC_CONTAINER_MAINLEFT_MIDDLE", "IDC_CONTAINER_MAINLEFT_RIGHT", "IDC_CONTAINER_MAINRIGHT",
      "IDC_CONTAINER_MAINRIGHT_LEFT", "IDC_CONTAINER_MAINRIGHT_MIDDLE", "IDC_CONTAINER_MAINRIGHT_RIGHT",
      "IDC_CONTAINER_MAINBUTTONS", "IDC_MINIMISE", "IDC_MAXIMISE", "IDC_CLOSE", "IDC_MUTE",
      "IDC_MEDIAPOSITION"};
  // The table holds 36 names for IDs 1000 to 1035, one per ID in order, so the index id - 1000
  // runs from 0 to 35.
  if (id < 1000 || id > 1035) return "";
  const char* name = kNames[id - 1000];
  // A name is returned only if ControlIdByName maps it back to the same ID. For id 1001 the entry
  // at index 1 is checked, and a mismatch yields an empty text.
  return ControlIdByName(name) == id ? name : "";
}

QJsonObject LayoutJson(const CControl& control) {
  QJsonArray children;
  for (const auto& child : control.Children()) children.append(LayoutJson(*child));
  return {{"ID", control.Id()},
          {"name", ControlIdName(control.Id())},
          {"type", static_cast<int>(control.GetType())},
          {"rect", RectJson(control.GetRect())},
          {"absolute", RectJson(control.AbsoluteRect())},
          {"visible", control.Visible()},
          {"enabled", control.Enabled()},
          {"children", children}};
}

}  // namespace velmorax
