/*
 * Implements PlayerUi with modal Qt dialogs. Each method builds its dialog on the stack, runs
 * exec() and turns the result into a bool or an optional; cancelling gives false or nullopt. Text
 * crosses as UTF-8 std::string. The player's dialogs are parented to the frame window while it
 * exists. Message boxes use it only when ownedByFrame is set, and yes/no questions never use it.
 */
#include "app/QtPlayerUi.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "app/EntryDialog.h"
#include "app/FindDialog.h"
#include "app/PresentationInfoDialog.h"
#include "app/SlideNotesDialog.h"
#include "model/Presentation.h"

namespace velmorax {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::Icon BoxIcon(PlayerUi::Icon icon) {
  switch (icon) {
    case PlayerUi::Icon::Error: return QMessageBox::Critical;
    case PlayerUi::Icon::Question: return QMessageBox::Question;
    case PlayerUi::Icon::Information: return QMessageBox::Information;
  }
  // Reached only for a value outside the three cases, which then shows no icon.
  return QMessageBox::NoIcon;
}

}  // namespace

// frame_ is a QPointer, so Frame() turns null once the window is deleted and later dialogs open
// unparented.
QtPlayerUi::QtPlayerUi(QWidget* frame) : frame_(frame) {}

void QtPlayerUi::ShowMessage(const std::string& caption, const std::string& text, Icon icon,
                             bool ownedByFrame) {
  QMessageBox box(BoxIcon(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                  ownedByFrame ? Frame() : nullptr);
  // The caption and text are shown literally, never as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

bool QtPlayerUi::AskYesNo(const std::string& caption, const std::string& text, Icon icon) {
  QMessageBox box(BoxIcon(icon), FromUtf8(caption), FromUtf8(text),
                  QMessageBox::Yes | QMessageBox::No, nullptr);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  // Any result other than Yes, however the box was closed, returns false.
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtPlayerUi::AskPassword(const PasswordRequest& request) {
  PasswordDialog dialog(FromUtf8(request.caption), FromUtf8(request.message), request.topmost, Frame());
  // An accepted dialog returns its text even when it is empty; only rejection gives nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.text().toStdString();
}

std::optional<std::string> QtPlayerUi::AskViewerName(const std::string& message,
                                                     const std::string& prefilled) {
  ViewerNameDialog dialog(FromUtf8(message), FromUtf8(prefilled), Frame());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.text().toStdString();
}

std::optional<PlayerUi::FindQuery> QtPlayerUi::AskFind(const std::string& caption) {
  FindDialog dialog(FromUtf8(caption), Frame());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.query();
}

void QtPlayerUi::ShowPresentationInfo(const Presentation& presentation, bool topmost) {
  PresentationInfoDialog dialog(presentation.GetAuthor(), presentation.GetCompany(), topmost,
                                [this](const std::string& url) { OpenUrl(url); }, Frame());
  dialog.exec();
}

void QtPlayerUi::ShowSlideNotes(const std::string& rtf, bool topmost) {
  SlideNotesDialog dialog(rtf, topmost, Frame());
  dialog.exec();
}

void QtPlayerUi::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(FromUtf8(url)));
}

}  // namespace velmorax
