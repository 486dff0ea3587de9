#pragma once
// The slide notes window: the notes, formatted, in a read-only text area that grows with the
// window, and OK at the bottom right. It can be made larger but never smaller than it opens.
#include <QDialog>
#include <string>

class QPushButton;
class QTextEdit;

namespace velmorax {

class SlideNotesDialog : public QDialog {
 public:
  SlideNotesDialog(const std::string& rtf, bool topmost, QWidget* parent = nullptr);

  QTextEdit* notes() const { return notes_; }
  QPushButton* okButton() const { return ok_; }

 private:
  QTextEdit* notes_;
  QPushButton* ok_;
};

}  // namespace velmorax
