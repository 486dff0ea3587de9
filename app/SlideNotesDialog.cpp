/*
 * Builds the notes window entirely in the constructor: the RTF goes straight into the text area's
 * document, and the size the window opens at becomes its minimum.
 */
#include "app/SlideNotesDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/RtfReader.h"
#include "app/DialogButtons.h"
#include "app/StringTable.h"

namespace velmorax {

SlideNotesDialog::SlideNotesDialog(const std::string& rtf, bool topmost, QWidget* parent)
    : QDialog(parent), notes_(new QTextEdit(this)), ok_(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QString::fromStdString(LoadString(IDS_SLIDE_NOTES)));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  setSizeGripEnabled(true);

  notes_->setReadOnly(true);
  notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Read-only but still selectable, so the viewer can copy text from the notes.
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RtfToDocument(rtf, *notes_->document());

  auto* buttons = AcceptButtonRow(*this, ok_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(notes_, 1);
  layout->addLayout(buttons);

  ok_->setFocus();
  // At least 420 by 300, or larger if the layout needs it; setMinimumSize then keeps the window
  // from shrinking below that.
  resize(QSize(420, 300).expandedTo(minimumSizeHint()));
  setMinimumSize(size());
}

}  // namespace velmorax
