#pragma once
// The presentation information window: the author's and the company's details in read-only
// fields, our credit line (a link to our site) and OK.
#include <QDialog>
#include <QLabel>
#include <functional>
#include <string>

#include "model/Records.h"

class QLineEdit;
class QPushButton;

namespace velmorax {

// Where the credit line leads.
inline constexpr char kCreditAddress[] = "https://velmorax.example/";

// A label that acts as a link: link colour, hand cursor, and `clicked` on a left click.
class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& text, std::function<void()> clicked, QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> clicked_;
  bool pressed_ = false;
};

class PresentationInfoDialog : public QDialog {
 public:
  // The six fields, in the order the dialog shows them.
  enum Field { AuthorName, AuthorEmail, CompanyName, CompanyEmail, CompanyUrl, CompanyTel, kFieldCount };

  // `openUrl` receives the credit address when the credit line is clicked.
  PresentationInfoDialog(const Author& author, const Company& company, bool topmost,
                         std::function<void(const std::string&)> openUrl, QWidget* parent = nullptr);

  QLineEdit* field(Field which) const { return fields_[which]; }
  QLabel* fieldLabel(Field which) const { return labels_[which]; }
  LinkLabel* creditLine() const { return credit_; }
  QPushButton* okButton() const { return ok_; }

 private:
  QLabel* labels_[kFieldCount] = {};
  QLineEdit* fields_[kFieldCount] = {};
  LinkLabel* credit_;
  QPushButton* ok_;
};

}  // namespace velmorax
