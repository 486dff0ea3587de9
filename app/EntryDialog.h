#pragma once
// The two dialogs that ask for one line of text: the password dialog (masked entry) and the
// viewer-name dialog of auto-resume (plain entry, an empty name cannot be confirmed). Both show
// an icon at the top left with the message beside it, the entry below and OK / Cancel at the
// bottom right.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmorax {

// Longest text either entry takes.
inline constexpr int kEntryMaxLength = 127;

class EntryDialog : public QDialog {
 public:
  struct Setup {
    QString caption;
    QString message;
    QString text;              // what the entry starts with
    bool masked = false;       // password echo
    bool requireText = false;  // OK refuses an empty entry
    bool topmost = false;
  };

  explicit EntryDialog(const Setup& setup, QWidget* parent = nullptr);

  QString text() const;

  QLabel* iconLabel() const { return icon_; }
  QLabel* messageLabel() const { return message_; }
  QLineEdit* entry() const { return entry_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  void accept() override;

 private:
  void UpdateOk();

  bool requireText_;
  QLabel* icon_;
  QLabel* message_;
  QLineEdit* entry_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The password dialog: title and message from the request, masked entry.
class PasswordDialog : public EntryDialog {
 public:
  PasswordDialog(const QString& caption, const QString& message, bool topmost,
                 QWidget* parent = nullptr);
};

// The viewer-name dialog of auto-resume, its entry filled with the last name given.
class ViewerNameDialog : public EntryDialog {
 public:
  ViewerNameDialog(const QString& message, const QString& prefilled, QWidget* parent = nullptr);
};

}  // namespace velmorax
