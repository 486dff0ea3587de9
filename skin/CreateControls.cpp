/*
 * Builds the skin's control tree from an XML document and re-reads it whenever the window mode
 * changes. Build parses the UTF-16 document into document_ and sets frame-wide options from the
 * mainFrame and tooltip elements. It then creates one control per element in kElementTypes order,
 * reads each from its "gallery" child, attaches the controls to their parents, applies the tab
 * order and resolves pins. ApplyMode walks the same elements again and re-reads the named mode
 * into controls found by ID in the live tree. tabOrder_ and the two pin lists are rebuilt on each
 * pass and consumed by ApplyTabOrder and ResolvePins, so all reads must finish before those two
 * calls.
 */
#include "skin/CreateControls.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <optional>

#include "model/Presentation.h"
#include "skin/Button.h"
#include "skin/ControlIds.h"
#include "skin/Container.h"
#include "skin/ListBox.h"
#include "skin/PictureBox.h"
#include "skin/RootControl.h"
#include "skin/SkinFrame.h"
#include "skin/SkinValues.h"
#include "skin/Slider.h"
#include "skin/Splitter.h"
#include "skin/StaticText.h"
#include "skin/TrackBar.h"

namespace velmorax {
namespace {

// Sets the creation order: every container element is created before any Splitter, and so on down
// the list, and attachment later follows that same order. Element names are matched
// case-sensitively as written here.
constexpr const char* kElementTypes[] = {"container", "Splitter", "button",     "slider",
                                         "trackbar",  "listbox",  "picturebox", "staticText"};

// The value of the first `parm` named `name` under `path` (relative to `node`).
std::optional<std::string> Parm(const pugi::xml_node& node, const std::string& path,
                                 const char* name) {
  // With path "gallery" and name "Rect" the query is gallery/parm[@name = "Rect"]/@value. With an
  // empty path the parm must be a direct child of node. When several parms match, the first in
  // document order wins.
  const std::string xpath =
      (path.empty() ? std::string() : path + "/") + "parm[@name = \"" + name + "\"]/@value";
  const pugi::xpath_node found = node.select_node(xpath.c_str());
  // A missing parm gives nullopt, so callers can tell an absent parm from one whose value
  // attribute is empty.
  if (!found.attribute()) return std::nullopt;
  return std::string(found.attribute().value());
}

// An absent parm yields fallback, which defaults to an empty text; a parm that is present but
// empty stays empty.
std::string ParmOr(const pugi::xml_node& node, const std::string& path, const char* name,
                   const std::string& fallback = {}) {
  return Parm(node, path, name).value_or(fallback);
}

// True when one side uses the placement flags and the other the move flags, e.g. current POS_HORZ
// with next POS_MOVEH. ReadCommon then keeps the current value.
bool PositioningConflicts(int current, int next) {
  constexpr int kPlace = POS_HORZ | POS_VERT | POS_RESIZE;
  constexpr int kMove = POS_MOVEH | POS_MOVEV;
  return ((current & kPlace) && (next & kMove)) || ((current & kMove) && (next & kPlace));
}

// Walks the parent chain starting at control itself, so a control counts as inside itself.
bool IsInside(const CControl* control, const CControl* ancestor) {
  for (const CControl* c = control; c; c = c->Parent()) {
    if (c == ancestor) return true;
  }
  return false;
}

// Collects in pre-order: the control first, then each child's subtree in child order.
void CollectTree(CControl* control, std::vector<CControl*>& out) {
  out.push_back(control);
  for (const auto& child : control->Children()) CollectTree(child.get(), out);
}

// The search resumes just past the inserted value, so a value that itself contains the placeholder
// is not replaced again. For example, "%a%-%a%" with value "x" becomes "x-x" after two
// replacements.
std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace

// With no presentation the text comes back unchanged. Otherwise placeholders are replaced one
// after another in table order, each across the whole text.
std::string ReplaceProjectPlaceholders(std::string text, const Presentation* presentation) {
  if (!presentation) return text;
  const Project& project = presentation->GetProject();
  const Author& author = presentation->GetAuthor();
  const Company& company = presentation->GetCompany();
  const std::pair<const char*, const std::string*> placeholders[] = {
      {"%project.title%", &project.Title},         {"%project.author.name%", &author.Name},
      {"%project.author.email%", &author.Email},   {"%project.author.bio%", &author.Bio},
      {"%project.company.name%", &company.Name},   {"%project.company.email%", &company.Email},
      {"%project.company.url%", &company.URL},     {"%project.company.tel%", &company.Tel},
  };
  for (const auto& [placeholder, value] : placeholders) text = Replace(std::move(text), placeholder, *value);
  return text;
}

QByteArray CCreateControls::DefaultSkinDocument() {
  // When the resource cannot be opened the result is empty, and Build rejects that as shorter than
  // two bytes.
  QFile resource(QStringLiteral(":/skin/xml/202"));
  return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

std::unique_ptr<CControl> CCreateControls::CreateControl(const std::string& type) const {
  if (type == "container") return std::make_unique<CContainer>();
  if (type == "Splitter") return std::make_unique<CSplitter>();
  if (type == "button") return std::make_unique<CBitMapButton>();
  if (type == "slider") return std::make_unique<CSlider>();
  if (type == "trackbar") return std::make_unique<CTrackbar>();
  if (type == "listbox") return std::make_unique<CListbox>();
  if (type == "picturebox") return std::make_unique<CPictureBox>();
  return std::make_unique<CStaticText>();
}

bool CCreateControls::Build(SkinFrame& frame, const Presentation* presentation,
                            const QByteArray& document) {
  // created_ is cleared before the size check, so a rejected document leaves no lookup entries
  // from a previous build.
  created_.clear();
  if (document.size() < 2) return false;
  // The first two bytes are the byte-order mark and are skipped; the rest is parsed explicitly as
  // little-endian UTF-16.
  const pugi::xml_parse_result parsed = document_.load_buffer(
      document.constData() + 2, static_cast<std::size_t>(document.size() - 2),
      pugi::parse_default, pugi::encoding_utf16_le);
  if (!parsed) return false;
  // If there is no skin element, skin is an empty node and every lookup below finds nothing, so
  // Build succeeds with no controls.
  const pugi::xml_node skin = document_.child("skin");

  if (const pugi::xml_node mainFrame = skin.child("mainFrame")) {
    if (const auto size = Parm(mainFrame, "", "Size")) {
      int width = 0;
      int height = 0;
      ParseSkinPair(*size, width, height);
      frame.SetFrameSize(width, height);
    }
    if (const auto fill = Parm(mainFrame, "", "FillColour")) frame.SetFrameFillColour(ParseSkinColour(*fill));
    if (const auto mode = Parm(mainFrame, "", "StartMode")) frame.SetSkinStartMode(*mode);
    if (const auto caption = Parm(mainFrame, "", "CaptionMode")) {
      frame.SetCaptionMode(CaptionModeByName(*caption));
    }
  }
  if (const pugi::xml_node tooltip = skin.child("tooltip")) {
    // Each missing tooltip parm falls back to its own default, but the style is set only when a
    // tooltip element exists.
    frame.SetTooltipStyle(ParmOr(tooltip, "", "FontName", "Arial"),
                          ParseSkinInt(ParmOr(tooltip, "", "FontSize", "14")),
                          ParseSkinColour(ParmOr(tooltip, "", "FontColour", "#000000")),
                          ParseSkinColour(ParmOr(tooltip, "", "FillColour", "#FFFFDB")),
                          ParseSkinColour(ParmOr(tooltip, "", "BorderColour", "#000000")));
  }

  // Create every control, by element type, in document order within a type.
  tabOrder_.clear();
  horizontalPins_.clear();
  verticalPins_.clear();
  std::vector<std::unique_ptr<CControl>> unattached;
  for (const char* type : kElementTypes) {
    for (const pugi::xml_node element : skin.children(type)) {
      std::unique_ptr<CControl> control = CreateControl(type);
      // A control without an ID parm gets ID 0; one without a ParentID goes under the frame root.
      const auto id = Parm(element, "", "ID");
      control->SetId(id ? ControlIdByName(*id) : 0);
      const auto parent = Parm(element, "", "ParentID");
      const int parentId = parent ? ControlIdByName(*parent) : IDC_MAIN_FRAME;
      // Every control is first read from its "gallery" child before it has a parent, so the pins
      // and tab entries it declares point at a still-unattached control.
      ReadMode(*control, element, "gallery", presentation);
      // created_ and unattached are filled in step, so index i names the same control in both
      // during the attach loop below.
      created_.push_back({control.get(), parentId});
      unattached.push_back(std::move(control));
    }
  }

  // Attach in creation order; a control whose parent is missing (or would be its own
  // descendant) is destroyed with whatever was already attached to it.
  CRootControl& root = frame.Root();
  for (std::size_t i = 0; i < unattached.size(); ++i) {
    CControl* control = created_[i].control;
    if (!control) continue;  // destroyed with its parent
    // A parent created later is still found, because FindCreated searches all of created_,
    // including unattached controls. IsInside rejects a parent that lies in this control's own
    // subtree, built from children attached earlier, because attaching there would form a cycle.
    CControl* parent = created_[i].parentId == IDC_MAIN_FRAME ? &root : FindCreated(created_[i].parentId);
    if (parent && !IsInside(parent, control)) {
      parent->AddChild(std::move(unattached[i]));
      continue;
    }
    // On failure the control and every child already attached to it are collected. Their created_
    // entries are nulled so later iterations skip them and FindCreated cannot return them. Their
    // tab and pin records are removed before unattached[i] frees the objects.
    std::vector<CControl*> doomed;
    CollectTree(control, doomed);
    for (Created& entry : created_) {
      if (std::find(doomed.begin(), doomed.end(), entry.control) != doomed.end()) entry.control = nullptr;
    }
    std::erase_if(tabOrder_, [&](const auto& e) { return std::find(doomed.begin(), doomed.end(), e.first) != doomed.end(); });
    const auto isDoomed = [&](const PinRecord& pin) { return std::find(doomed.begin(), doomed.end(), pin.pinned) != doomed.end(); };
    std::erase_if(horizontalPins_, isDoomed);
    std::erase_if(verticalPins_, isDoomed);
    unattached[i].reset();
  }
  // Null entries are removed only after the loop, because the loop indexes created_ and unattached
  // in step.
  std::erase_if(created_, [](const Created& entry) { return entry.control == nullptr; });

  // Tab order and pins cover only the surviving controls; a pin whose target was destroyed is
  // skipped in ResolvePins.
  ApplyTabOrder(frame);
  ResolvePins(frame);
  // When the start mode is "gallery" the creation pass has already read it; any other mode is read
  // on top of the gallery values.
  if (frame.SkinStartMode() != "gallery") ApplyMode(frame, frame.SkinStartMode(), presentation);
  return true;
}

bool CCreateControls::ApplyMode(SkinFrame& frame, const std::string& mode,
                                const Presentation* presentation) {
  // The previous mode's tab order and pins are dropped, so only those declared in this mode's
  // children remain.
  tabOrder_.clear();
  horizontalPins_.clear();
  verticalPins_.clear();
  const pugi::xml_node skin = document_.child("skin");
  for (const char* type : kElementTypes) {
    for (const pugi::xml_node element : skin.children(type)) {
      // Elements whose control was discarded in Build are skipped, unless some other control
      // carries the same ID.
      CControl* control = frame.Root().FindById(ControlIdByName(ParmOr(element, "", "ID")));
      if (control) ReadMode(*control, element, mode, presentation);
    }
  }
  ApplyTabOrder(frame);
  ResolvePins(frame);
  return true;
}

// Order matters: ReadCommon reads the rect before ReadTypeParms sets a button's bitmap. The size
// forced in ReadCommon is therefore that of a bitmap set by an earlier read.
void CCreateControls::ReadMode(CControl& control, const pugi::xml_node& element,
                               const std::string& mode, const Presentation* presentation) {
  ReadCommon(control, element, mode);
  ReadPins(control, element, mode);
  ReadTypeParms(control, element, mode, presentation);
}

void CCreateControls::ReadCommon(CControl& control, const pugi::xml_node& element,
                                 const std::string& mode) {
  // Only parms present in the mode are applied and absent ones keep the values from earlier reads.
  // Anchors are the exception: they are set on every read.
  if (const auto rect = Parm(element, mode, "Rect")) {
    Rect r = ParseSkinRect(*rect);
    // A button always keeps its frame size: a mode that moves it without naming its image must
    // not shrink it to nothing.
    if (const auto* button = dynamic_cast<const CBitMapButton*>(&control); button && button->HasImage()) {
      // For example, a button with a 40 x 30 frame whose rect starts at left 10, top 20 gets right
      // 50 and bottom 50, whatever size the mode gives.
      r.right = r.left + button->FrameWidth();
      r.bottom = r.top + button->FrameHeight();
    }
    control.SetRect(r);
  }
  if (const auto positioning = Parm(element, mode, "Positioning")) {
    const int next = PositioningByName(*positioning);
    // A conflicting value is ignored rather than merged, so the control keeps its current
    // positioning.
    if (!PositioningConflicts(control.Positioning(), next)) control.SetPositioning(next);
  }
  if (const auto tooltip = Parm(element, mode, "TooltipText")) control.SetTooltipText(*tooltip);
  if (const auto visible = Parm(element, mode, "Visible")) control.SetVisible(ParseSkinBool(*visible));
  if (const auto enabled = Parm(element, mode, "Enabled")) control.SetEnabled(ParseSkinBool(*enabled));
  if (const auto modify = Parm(element, mode, "ModifyRegion")) control.SetModifyRegion(ParseSkinBool(*modify));
  if (const auto hitTest = Parm(element, mode, "HitTest")) control.SetHitTest(HitTestByName(*hitTest));
  if (const auto focus = Parm(element, mode, "FocusAdjust")) control.SetFocusAdjust(ParseSkinRect(*focus));
  if (const auto cursor = Parm(element, mode, "CursorID")) control.SetCursor(CursorIdByName(*cursor));
  if (const auto tabIndex = Parm(element, mode, "TabIndex")) {
    const int index = ParseSkinInt(*tabIndex);
    // Inserts before the first entry with a larger index, so equal indices keep reading order.
    // With indices 1 and 3 already present, a new 3 goes after the existing 3 and a 2 goes between
    // them.
    const auto after = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                    [index](const auto& entry) { return entry.second > index; });
    tabOrder_.insert(after, {&control, index});
  }
  // An absent Anchors parm yields an empty text, so each read resets anchors to whatever
  // ParseAnchorFlags returns for that text.
  control.SetAnchors(ParseAnchorFlags(ParmOr(element, mode, "Anchors")));
}

void CCreateControls::ReadPins(CControl& control, const pugi::xml_node& element,
                               const std::string& mode) {
  // Clearing first makes each mode replace the control's pins rather than extend them. The records
  // are turned into real pins only later, in ResolvePins.
  control.ClearPins();
  for (const char* axis : {"vert", "horz"}) {
    const std::string path = mode + "/Pin/" + axis;
    for (const pugi::xpath_node& pin : element.select_nodes(path.c_str())) {
      const pugi::xml_node node = pin.node();
      // A missing attribute reads as an empty text under pugixml, and the parse functions receive
      // that empty text.
      PinRecord record{&control, ParsePinFlags(node.attribute("mySide").value()),
                       ParsePinFlags(node.attribute("toSide").value()),
                       ControlIdByName(node.attribute("controlID").value())};
      (std::string(axis) == "horz" ? horizontalPins_ : verticalPins_).push_back(record);
    }
  }
}

namespace {

// Image lists of containers and splitters: emptied, then the mode's own entries.
template <typename Control>
void ReadImageList(Control& control, const pugi::xml_node& element, const std::string& mode) {
  // Clearing first makes each mode's image list replace the previous one, so a mode with no Image
  // entries leaves the control with none.
  control.ClearImages();
  const std::string path = mode + "/Image/parm";
  for (const pugi::xpath_node& entry : element.select_nodes(path.c_str())) {
    const pugi::xml_node parm = entry.node();
    control.AddImage(parm.attribute("filename").value(), ParseSkinInt(parm.attribute("x").value()),
                     ParseSkinInt(parm.attribute("y").value()), TileByName(parm.attribute("tile").value()),
                     ParseSkinBool(parm.attribute("cx").value()), ParseSkinBool(parm.attribute("cy").value()));
  }
}

bool HasImageElement(const pugi::xml_node& element, const std::string& mode) {
  return static_cast<bool>(element.select_node((mode + "/Image").c_str()));
}

std::string ImageName(const pugi::xml_node& element, const std::string& mode, const char* name) {
  return ParmOr(element, mode + "/Image", name);
}

template <typename Control>
void ReadFont(Control& control, const pugi::xml_node& element, const std::string& mode) {
  // Absent font parms fall back to Arial, 14, not bold on every read, so a mode that names no font
  // resets the font.
  control.SetFont(ParmOr(element, mode, "FontFace", "Arial"),
                  ParseSkinInt(ParmOr(element, mode, "FontSize", "14")),
                  ParseSkinBool(ParmOr(element, mode, "Bold")));
}

}  // namespace

void CCreateControls::ReadTypeParms(CControl& control, const pugi::xml_node& element,
                                    const std::string& mode, const Presentation* presentation) {
  // Calls the setter only when the parm exists, so absent colours keep their earlier values.
  const auto colour = [&](const char* name, const std::function<void(ColorRef)>& apply) {
    if (const auto value = Parm(element, mode, name)) apply(ParseSkinColour(*value));
  };
  if (auto* container = dynamic_cast<CContainer*>(&control)) {
    colour("FillColour", [&](ColorRef c) { container->SetFillColour(c); });
    ReadImageList(*container, element, mode);
  } else if (auto* splitter = dynamic_cast<CSplitter*>(&control)) {
    colour("FillColour", [&](ColorRef c) { splitter->SetFillColour(c); });
    const auto minPos = Parm(element, mode, "MinPos");
    const auto maxPos = Parm(element, mode, "MaxPos");
    if (minPos || maxPos) {
      // When only one bound is given, the other becomes 0.
      splitter->SetRange(ParseSkinInt(minPos.value_or("0")), ParseSkinInt(maxPos.value_or("0")));
    }
    if (const auto orientation = Parm(element, mode, "Orientation")) {
      splitter->SetOrientation(OrientationByName(*orientation));
    }
    ReadImageList(*splitter, element, mode);
  } else if (auto* button = dynamic_cast<CBitMapButton*>(&control)) {
    colour("Transparent", [&](ColorRef c) { button->SetTransparentColour(c); });
    // ClickType matters only together with a Bitmap; when absent it defaults to CT_SHOT.
    const auto clickType = Parm(element, mode, "ClickType");
    if (const auto bitmap = Parm(element, mode, "Bitmap")) {
      button->SetBitmap(*bitmap, clickType ? ClickTypeByName(*clickType) : CT_SHOT);
    }
  } else if (auto* slider = dynamic_cast<CSlider*>(&control)) {
    // Image names are read only when the mode has an Image element; each name missing inside it
    // becomes an empty text.
    if (HasImageElement(element, mode)) {
      slider->SetImages(ImageName(element, mode, "On"), ImageName(element, mode, "Off"),
                        ImageName(element, mode, "Thumb"),
                        ParseSkinInt(ParmOr(element, mode, "ButtonY", "0")));
    }
    colour("Transparent", [&](ColorRef c) { slider->SetTransparentColour(c); });
  } else if (auto* trackbar = dynamic_cast<CTrackbar*>(&control)) {
    if (HasImageElement(element, mode)) {
      trackbar->SetImages(ImageName(element, mode, "LeftOff"), ImageName(element, mode, "MiddleOff"),
                          ImageName(element, mode, "RightOff"), ImageName(element, mode, "LeftOn"),
                          ImageName(element, mode, "MiddleOn"), ImageName(element, mode, "RightOn"),
                          ImageName(element, mode, "Thumb"),
                          ParseSkinInt(ParmOr(element, mode, "ButtonY", "0")));
    }
    colour("Transparent", [&](ColorRef c) { trackbar->SetTransparentColour(c); });
  } else if (auto* listbox = dynamic_cast<CListbox*>(&control)) {
    colour("FontColour", [&](ColorRef c) { listbox->SetFontColour(c); });
    ReadFont(*listbox, element, mode);
    colour("FillColour", [&](ColorRef c) { listbox->SetFillColour(c); });
    colour("HighlightColour", [&](ColorRef c) { listbox->SetHighlightColour(c); });
    if (HasImageElement(element, mode)) {
      listbox->SetScrollBarImages(ImageName(element, mode, "UpButton"), ImageName(element, mode, "DownButton"),
                                  ImageName(element, mode, "ThumbNail"), ImageName(element, mode, "Track"));
    }
  } else if (auto* picture = dynamic_cast<CPictureBox*>(&control)) {
    colour("FillColour", [&](ColorRef c) { picture->SetFillColour(c); });
    if (const auto hide = Parm(element, mode, "HideWhenEmpty")) picture->SetHideWhenEmpty(ParseSkinBool(*hide));
    if (HasImageElement(element, mode)) {
      picture->SetScrollBarImages(
          ImageName(element, mode, "UpButton"), ImageName(element, mode, "DownButton"),
          ImageName(element, mode, "LeftButton"), ImageName(element, mode, "RightButton"),
          ImageName(element, mode, "VThumbNail"), ImageName(element, mode, "VTrack"),
          ImageName(element, mode, "HThumbNail"), ImageName(element, mode, "HTrack"));
    }
  } else if (auto* text = dynamic_cast<CStaticText*>(&control)) {
    colour("FontColour", [&](ColorRef c) { text->SetFontColour(c); });
    colour("FillColour", [&](ColorRef c) { text->SetFillColour(c); });
    colour("FillToColour", [&](ColorRef c) { text->SetGradientColour(c); });
    ReadFont(*text, element, mode);
    if (const auto label = Parm(element, mode, "Text")) {
      // Project placeholders in the label are filled from the presentation at read time.
      text->SetText(ReplaceProjectPlaceholders(*label, presentation));
    }
  }
}

// Each control in the order gets a tab stop, and the frame receives the controls in tabOrder_
// order. Nothing here clears the flag on controls left out.
void CCreateControls::ApplyTabOrder(SkinFrame& frame) {
  std::vector<CControl*> order;
  for (const auto& [control, index] : tabOrder_) {
    control->SetTabStop(true);
    order.push_back(control);
  }
  frame.SetTabOrder(order);
}

// Horizontal pins are resolved before vertical ones. A target of IDC_MAIN_FRAME pins to the root,
// and an ID with no created control drops the pin. Non-root targets also record the pinned control
// as a dependent.
void CCreateControls::ResolvePins(SkinFrame& frame) {
  CRootControl& root = frame.Root();
  const auto resolve = [&](const PinRecord& pin, bool horizontal) {
    CControl* target = pin.targetId == IDC_MAIN_FRAME ? &root : FindCreated(pin.targetId);
    if (!target) return;
    if (horizontal) {
      pin.pinned->SetHorizontalPin(pin.mySide, pin.toSide, target);
    } else {
      pin.pinned->SetVerticalPin(pin.mySide, pin.toSide, target);
    }
    if (target != &root) target->AddDependent(pin.pinned);
  };
  for (const PinRecord& pin : horizontalPins_) resolve(pin, true);
  for (const PinRecord& pin : verticalPins_) resolve(pin, false);
}

// Linear search over created_: with duplicate IDs the first created control wins, and nulled
// entries are skipped.
CControl* CCreateControls::FindCreated(int id) const {
  for (const Created& entry : created_) {
    if (entry.control && entry.control->Id() == id) return entry.control;
  }
  return nullptr;
}

}  // namespace velmorax
