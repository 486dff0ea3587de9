/*
 * Shows an author's and a company's details in six read-only line edits, with a clickable credit
 * line and an OK button, in a fixed-size modal dialog. LinkLabel turns a plain label into a link:
 * a left press and a left release inside it, or Return, Enter or Space while it has focus, runs
 * its callback. The dialog wraps the caller's openUrl in that callback.
 */
#include "app/PresentationInfoDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "app/DialogButtons.h"
#include "app/StringTable.h"

namespace velmorax {

LinkLabel::LinkLabel(const QString& text, std::function<void()> clicked, QWidget* parent)
    : QLabel(text, parent), clicked_(std::move(clicked)) {
  // Plain text means the label text is never read as rich text. TabFocus lets the keyboard reach
  // the label so that keyPressEvent can activate it.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Copying the Link colour into WindowText makes the label draw in the style's link colour.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
  setPalette(colours);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  // Records only whether the press used the left button; accepting keeps the event from reaching
  // the dialog.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press and a left release inside the label, so pressing and dragging out
  // cancels it; pressed_ is cleared before the callback runs.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && clicked_) clicked_();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  // Without a callback these keys fall through to QLabel like any other key.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
      clicked_) {
    clicked_();
    return;
  }
  QLabel::keyPressEvent(event);
}

PresentationInfoDialog::PresentationInfoDialog(const Author& author, const Company& company, bool topmost,
                                               std::function<void(const std::string&)> openUrl,
                                               QWidget* parent)
    : QDialog(parent),
      credit_(new LinkLabel(QStringLiteral("Made with Velmorax Player - velmorax.example"),
                            [openUrl = std::move(openUrl)] {
                              // A null openUrl makes the credit click do nothing; otherwise it
                              // always receives kCreditAddress.
                              if (openUrl) openUrl(kCreditAddress);
                            },
                            this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QString::fromStdString(LoadString(IDS_PRESENTATION_INFO)));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowStaysOnTopHint, topmost);

  // These are references into author and company that are valid only while the constructor runs;
  // QLineEdit keeps its own copy of each value. The order must match the Field enum, because
  // field() and fieldLabel() index by it.
  const struct {
    const char* label;
    const std::string& value;
  } rows[kFieldCount] = {
      {"Author Name", author.Name},   {"Author Email", author.Email}, {"Company Name", company.Name},
      {"Company Email", company.Email}, {"Company URL", company.URL},   {"Company Tel", company.Tel},
  };
  auto* grid = new QGridLayout;
  for (int row = 0; row < kFieldCount; ++row) {
    labels_[row] = new QLabel(QString::fromLatin1(rows[row].label), this);
    fields_[row] = new QLineEdit(QString::fromStdString(rows[row].value), this);
    fields_[row]->setReadOnly(true);
    // Shows the start of long values rather than their end.
    fields_[row]->setCursorPosition(0);
    labels_[row]->setBuddy(fields_[row]);
    grid->addWidget(labels_[row], row, 0);
    grid->addWidget(fields_[row], row, 1);
  }
  // The value column takes all the extra width.
  grid->setColumnStretch(1, 1);

  auto* buttons = AcceptButtonRow(*this, ok_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addWidget(credit_);
  layout->addStretch(1);
  layout->addLayout(buttons);

  ok_->setFocus();
  // The dialog is at least 360 by 250, or larger when the layout needs it; setFixedSize then stops
  // resizing.
  resize(QSize(360, 250).expandedTo(minimumSizeHint()));
  setFixedSize(size());
}

}  // namespace velmorax
