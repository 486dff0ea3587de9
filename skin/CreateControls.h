#pragma once
// The skin builder: reads the skin document, creates the control tree for the main frame and
// re-reads the document into the existing controls when the window mode changes.
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <pugixml.hpp>

#include "skin/SkinTypes.h"

namespace velmorax {

class CControl;
class Presentation;
class SkinFrame;

class CCreateControls {
 public:
  // The compiled-in default skin: UTF-16 text behind a byte-order mark.
  static QByteArray DefaultSkinDocument();

  // Parses the document (UTF-16 with its byte-order mark, as stored), creates every control in
  // mode "gallery", attaches, orders and pins them, then applies the frame's start mode when it
  // is another. False (and no controls) when the document does not parse.
  bool Build(SkinFrame& frame, const Presentation* presentation,
             const QByteArray& document = DefaultSkinDocument());
  // Re-reads every control element's `mode` child into the existing control with its ID.
  bool ApplyMode(SkinFrame& frame, const std::string& mode, const Presentation* presentation);

 private:
  struct PinRecord {
    CControl* pinned;
    int mySide;
    int toSide;
    int targetId;
  };
  struct Created {
    CControl* control;
    int parentId;
  };

  std::unique_ptr<CControl> CreateControl(const std::string& type) const;
  // Parms are found with paths relative to the control element that start with the mode name.
  void ReadMode(CControl& control, const pugi::xml_node& element, const std::string& mode,
                const Presentation* presentation);
  void ReadCommon(CControl& control, const pugi::xml_node& element, const std::string& mode);
  void ReadPins(CControl& control, const pugi::xml_node& element, const std::string& mode);
  void ReadTypeParms(CControl& control, const pugi::xml_node& element, const std::string& mode,
                     const Presentation* presentation);
  void ApplyTabOrder(SkinFrame& frame);
  void ResolvePins(SkinFrame& frame);
  CControl* FindCreated(int id) const;

  pugi::xml_document document_;
  std::vector<Created> created_;
  std::vector<std::pair<CControl*, int>> tabOrder_;
  std::vector<PinRecord> horizontalPins_;
  std::vector<PinRecord> verticalPins_;
};

// Replaces the presentation placeholders (%project.title%, %project.author.name%, …) in a label.
std::string ReplaceProjectPlaceholders(std::string text, const Presentation* presentation);

}  // namespace velmorax
