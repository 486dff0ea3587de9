/*
 * Lays out the find dialog and reads it back. query copies the entry text, the match-case box and
 * the chosen direction into a PlayerUi::FindQuery for FindSlide. Searching down is preselected,
 * and the dialog's size is fixed after the first layout.
 */
#include "app/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmorax {

FindDialog::FindDialog(const QString& caption, QWidget* parent)
    : QDialog(parent),
      entry_(new QLineEdit(this)),
      matchCase_(new QCheckBox(QStringLiteral("Match case"), this)),
      direction_(new QGroupBox(QStringLiteral("Direction"), this)),
      up_(new QRadioButton(QStringLiteral("Up"), direction_)),
      down_(new QRadioButton(QStringLiteral("Down"), direction_)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(caption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* label = new QLabel(QStringLiteral("Find what:"), this);
  label->setBuddy(entry_);
  entry_->setMaxLength(kFindMaxLength);
  // Down is checked, so a new query searches forward; query reads searchDown from this button
  // alone.
  down_->setChecked(true);

  auto* directionLayout = new QHBoxLayout(direction_);
  directionLayout->addWidget(up_);
  directionLayout->addWidget(down_);

  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // Entry row above, match case and direction below; the buttons in a column on the right.
  auto* fields = new QGridLayout;
  fields->addWidget(label, 0, 0);
  // The entry spans columns 1 and 2, so it reaches over the direction box below it; column 1 takes
  // any extra width.
  fields->addWidget(entry_, 0, 1, 1, 2);
  fields->addWidget(matchCase_, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
  fields->addWidget(direction_, 1, 2);
  fields->setColumnStretch(1, 1);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);

  setFocusProxy(entry_);
  entry_->setFocus();
  // About 236 x 62 dialog units.
  resize(QSize(354, 101).expandedTo(minimumSizeHint()));
  setFixedSize(size());
}

PlayerUi::FindQuery FindDialog::query() const {
  PlayerUi::FindQuery query;
  // toStdString gives the entry text as UTF-8.
  query.text = entry_->text().toStdString();
  query.matchCase = matchCase_->isChecked();
  query.searchDown = down_->isChecked();
  return query;
}

}  // namespace velmorax
