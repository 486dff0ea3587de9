#pragma once
// Everything the player asks or tells the viewer outside its skinned window: message boxes,
// the password, viewer-name and find dialogs, the information and notes windows, and opening
// web addresses. The program uses real Qt dialogs (QtPlayerUi); tests answer with a script.
#include <optional>
#include <string>

namespace velmorax {

class Presentation;

class PlayerUi {
 public:
  virtual ~PlayerUi() = default;

  enum class Icon { Error, Question, Information };

  // A message box with one OK button. `ownedByFrame` false: a box of its own (start-up errors).
  virtual void ShowMessage(const std::string& caption, const std::string& text, Icon icon,
                           bool ownedByFrame) = 0;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& text, Icon icon) = 0;

  // The password dialog: a masked entry of at most 127 characters. Returns the typed text, or
  // nullopt when the viewer cancels or closes the dialog.
  struct PasswordRequest {
    std::string caption;
    std::string message;
    bool topmost = false;
  };
  virtual std::optional<std::string> AskPassword(const PasswordRequest& request) = 0;

  // The viewer-name dialog of auto-resume; an empty name cannot be confirmed. Nullopt: cancelled.
  virtual std::optional<std::string> AskViewerName(const std::string& message,
                                                   const std::string& prefilled) = 0;

  // The find dialog; nullopt when cancelled.
  struct FindQuery {
    std::string text;  // at most 255 characters
    bool matchCase = false;
    bool searchDown = true;
  };
  virtual std::optional<FindQuery> AskFind(const std::string& caption) = 0;

  virtual void ShowPresentationInfo(const Presentation& presentation, bool topmost) = 0;
  // `rtf` is the slide's notes as rich text; shown formatted.
  virtual void ShowSlideNotes(const std::string& rtf, bool topmost) = 0;

  // Hands the address to the system's URL handler.
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace velmorax
