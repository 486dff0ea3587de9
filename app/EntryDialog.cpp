/*
 * Builds the one-line entry dialog that the password and viewer-name dialogs share: an icon and a
 * word-wrapped message on top, the entry below, then OK and Cancel. When requireText is set, OK is
 * disabled while the entry is empty and accept refuses to close, so an empty entry cannot be
 * confirmed by any route. The two subclasses only fill in a Setup for the base constructor.
 */
#include "app/EntryDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/StringTable.h"

namespace velmorax {
namespace {

// 237 x 105 dialog units at 96 dpi.
constexpr int kDialogWidth = 356;
constexpr int kDialogHeight = 171;
constexpr int kIconSize = 32;

QIcon DialogIcon(const QWidget* widget) {
  const QIcon application = QApplication::windowIcon();
  // The application icon is used only when it offers at least one image size; otherwise the
  // style's information icon is used.
  if (!application.isNull() && !application.availableSizes().isEmpty()) return application;
  return widget->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, widget);
}

}  // namespace

EntryDialog::EntryDialog(const Setup& setup, QWidget* parent)
    : QDialog(parent),
      requireText_(setup.requireText),
      icon_(new QLabel(this)),
      message_(new QLabel(setup.message, this)),
      entry_(new QLineEdit(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(setup.caption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowStaysOnTopHint, setup.topmost);

  icon_->setPixmap(DialogIcon(this).pixmap(kIconSize, kIconSize));
  icon_->setFixedSize(kIconSize, kIconSize);
  icon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  message_->setWordWrap(true);
  // Plain text, so any markup in a message is shown literally.
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  entry_->setMaxLength(kEntryMaxLength);
  entry_->setEchoMode(setup.masked ? QLineEdit::Password : QLineEdit::Normal);
  entry_->setText(setup.text);
  // The starting text is selected, so typing replaces it.
  entry_->selectAll();

  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  // Only OK reacts to Enter; Cancel never becomes the default button.
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &EntryDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &EntryDialog::reject);
  if (requireText_) {
    // The enabled state is tracked only when text is required; otherwise OK stays enabled.
    connect(entry_, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  }

  auto* top = new QHBoxLayout;
  top->addWidget(icon_, 0, Qt::AlignTop);
  top->addSpacing(8);
  top->addWidget(message_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(entry_);
  layout->addLayout(buttons);

  // Sets OK's state for the starting text, because setText ran before the textChanged connection
  // existed.
  UpdateOk();
  setFocusProxy(entry_);
  entry_->setFocus();
  // A long message may need more height than the usual size gives it.
  const int width = std::max(kDialogWidth, minimumSizeHint().width());
  // Uses the height the word-wrapped message needs at the final width. Example: a message needing
  // 200 pixels at width 356 makes the dialog 200 tall instead of 171.
  const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                 : minimumSizeHint().height();
  setFixedSize(width, std::max(kDialogHeight, needed));
}

QString EntryDialog::text() const { return entry_->text(); }

void EntryDialog::accept() {
  // The empty check is repeated here, so no route to accept can close the dialog with an empty
  // entry while text is required.
  if (requireText_ && entry_->text().isEmpty()) return;
  QDialog::accept();
}

void EntryDialog::UpdateOk() { ok_->setEnabled(!requireText_ || !entry_->text().isEmpty()); }

PasswordDialog::PasswordDialog(const QString& caption, const QString& message, bool topmost,
                               QWidget* parent)
    : EntryDialog(Setup{caption, message, QString(), true, false, topmost}, parent) {}

ViewerNameDialog::ViewerNameDialog(const QString& message, const QString& prefilled, QWidget* parent)
    : EntryDialog(Setup{QString::fromStdString(LoadString(IDS_AUTO_RESUME_CAPTION)), message,
                        prefilled, false, true, false},
                  parent) {}

}  // namespace velmorax
