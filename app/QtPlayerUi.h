#pragma once
// The player's real dialogs: Qt message boxes and the password, viewer-name, find, information
// and notes dialogs, all modal.
#include <QPointer>
#include <QWidget>

#include "app/PlayerUi.h"

namespace velmorax {

class QtPlayerUi : public PlayerUi {
 public:
  // `frame` is the player's main window (may be null before it exists): message boxes that
  // belong to the frame and the player's own dialogs are placed over it.
  explicit QtPlayerUi(QWidget* frame = nullptr);

  void ShowMessage(const std::string& caption, const std::string& text, Icon icon,
                   bool ownedByFrame) override;
  bool AskYesNo(const std::string& caption, const std::string& text, Icon icon) override;
  std::optional<std::string> AskPassword(const PasswordRequest& request) override;
  std::optional<std::string> AskViewerName(const std::string& message,
                                           const std::string& prefilled) override;
  std::optional<FindQuery> AskFind(const std::string& caption) override;
  void ShowPresentationInfo(const Presentation& presentation, bool topmost) override;
  void ShowSlideNotes(const std::string& rtf, bool topmost) override;
  void OpenUrl(const std::string& url) override;

 private:
  QWidget* Frame() const { return frame_.data(); }

  QPointer<QWidget> frame_;
};

}  // namespace velmorax
