#pragma once
// The find dialog: "Find what:" with its entry, "Match case", the Up / Down direction and OK /
// Cancel down the right-hand side.
#include <QDialog>

#include "app/PlayerUi.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmorax {

inline constexpr int kFindMaxLength = 255;

class FindDialog : public QDialog {
 public:
  explicit FindDialog(const QString& caption, QWidget* parent = nullptr);

  // What the dialog holds now.
  PlayerUi::FindQuery query() const;

  QLineEdit* entry() const { return entry_; }
  QCheckBox* matchCase() const { return matchCase_; }
  QGroupBox* direction() const { return direction_; }
  QRadioButton* upButton() const { return up_; }
  QRadioButton* downButton() const { return down_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QLineEdit* entry_;
  QCheckBox* matchCase_;
  QGroupBox* direction_;
  QRadioButton* up_;
  QRadioButton* down_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace velmorax
