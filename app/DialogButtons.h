#pragma once
// Pieces the player's dialogs share.
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmorax {

// Makes `ok` the dialog's default button, closing it with accept, and returns a row that holds
// it at the right.
inline QHBoxLayout* AcceptButtonRow(QDialog& dialog, QPushButton* ok) {
  ok->setDefault(true);
  ok->setAutoDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  return row;
}

}  // namespace velmorax
