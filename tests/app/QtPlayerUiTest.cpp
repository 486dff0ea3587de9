// The real dialogs, driven as a viewer would: typing into them and clicking their buttons, both
// on the dialog classes directly and through QtPlayerUi while its modal loop runs.
#include "app/QtPlayerUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/EntryDialog.h"
#include "app/FindDialog.h"
#include "app/PresentationInfoDialog.h"
#include "app/SlideNotesDialog.h"
#include "app/StringTable.h"
#include "model/Presentation.h"

namespace velmorax {
namespace {

// Calls `act` with the modal dialog once the code under test has put it up. `act` returns false
// while the dialog it wants is not (yet) the modal one. Should no dialog come, the test fails
// and every open dialog is closed, so the modal loop cannot hang the run.
void WhenModal(std::function<bool(QWidget*)> act, int attempts = 50) {
  // singleShot(0) queues the check for a later pass of the event loop. By then that loop is the
  // modal loop the call under test entered, which blocks until the dialog closes.
  QTimer::singleShot(0, [act = std::move(act), attempts] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && act(modal)) return;
    if (attempts > 0) {
      // Each retry is one more queued pass, not a timed wait. With the default of 50, a dialog
      // that appears within 50 passes is caught.
      WhenModal(act, attempts - 1);
      return;
    }
    ADD_FAILURE() << "the expected dialog did not come up";
    // Rejecting every visible dialog makes each blocking exec return, so the test ends with a
    // failure instead of hanging.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = dynamic_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) dialog->reject();
    }
  });
}

// The same for one dialog class: `act` gets the dialog as that class.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> act) {
  WhenModal([act = std::move(act)](QWidget* modal) {
    auto* dialog = dynamic_cast<Dialog*>(modal);
    // Returning false for any other dialog class keeps WhenModal polling, so an unrelated dialog
    // shown first does not take the action.
    if (dialog == nullptr) return false;
    act(dialog);
    return true;
  });
}

// A real mouse click through QTest, so the button's own handling and signals run as they would for
// a viewer.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

bool Topmost(const QWidget* widget) { return widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

std::string ReadNote(const std::string& name) {
  // Reads from the notes folder under VELMORAX_TESTDATA_DIR. Binary mode keeps the bytes as
  // stored, and a missing file is reported and yields an empty string.
  std::ifstream file(std::string(VELMORAX_TESTDATA_DIR) + "/notes/" + name, std::ios::binary);
  EXPECT_TRUE(file.good()) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A presentation whose records come straight from a metadata document.
class MetadataPresentation : public Presentation {
 public:
  explicit MetadataPresentation(const std::string& metadata) : Presentation("unused.pkg") {
    // OnMetadataLoaded parses the document directly, so no package is read; the path given to
    // Presentation is not opened here.
    EXPECT_EQ(OnMetadataLoaded(metadata), S_OK);
  }
};

// QtPlayerUi with the addresses it would open written down instead.
class RecordingUi : public QtPlayerUi {
 public:
  using QtPlayerUi::QtPlayerUi;
  // Records the address instead of opening it, so a click can be checked without leaving the test.
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// --- message boxes ---------------------------------------------------------------------------

struct MessageCase {
  PlayerUi::Icon icon;
  QMessageBox::Icon shown;
  // Whether the frame is passed as owner; the box's parent is compared against this.
  bool ownedByFrame;
};

class MessageBoxes : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageBoxes, ShowCaptionTextIconAndOneOkButton) {
  QWidget frame;
  QtPlayerUi ui(&frame);
  bool seen = false;
  // Set up before ShowMessage because that call blocks in the box's modal loop until the callback
  // clicks OK.
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    seen = true;
    EXPECT_EQ(box->windowTitle(), "Media Error");
    EXPECT_EQ(box->text(), "The media failed.\nSecond line");
    EXPECT_EQ(box->icon(), GetParam().shown);
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
    EXPECT_EQ(box->parentWidget(), GetParam().ownedByFrame ? &frame : nullptr);
    Click(box->button(QMessageBox::Ok));
  });
  ui.ShowMessage("Media Error", "The media failed.\nSecond line", GetParam().icon, GetParam().ownedByFrame);
  // Guards against ShowMessage returning without the callback ever running.
  EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Icons, MessageBoxes,
                         ::testing::Values(MessageCase{PlayerUi::Icon::Error, QMessageBox::Critical, true},
                                           MessageCase{PlayerUi::Icon::Error, QMessageBox::Critical, false},
                                           MessageCase{PlayerUi::Icon::Question, QMessageBox::Question, false},
                                           MessageCase{PlayerUi::Icon::Information, QMessageBox::Information, true}));

TEST(QtPlayerUi, YesNoAnswersAndHasNoOwner) {
  QWidget frame;
  QtPlayerUi ui(&frame);
  // Two rounds on one ui, with the callback queued again before each AskYesNo.
  for (const bool yes : {true, false}) {
    WhenShown<QMessageBox>([yes](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle(), "Slide URL Reference");
      EXPECT_EQ(box->text(), "Open it?");
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      // The question has no parent even though the frame was given to the ui.
      EXPECT_EQ(box->parentWidget(), nullptr);
      ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
      ASSERT_NE(box->button(QMessageBox::No), nullptr);
      EXPECT_EQ(box->buttons().size(), 2);
      Click(box->button(yes ? QMessageBox::Yes : QMessageBox::No));
    });
    EXPECT_EQ(ui.AskYesNo("Slide URL Reference", "Open it?", PlayerUi::Icon::Question), yes);
  }
}

// --- password ----------------------------------------------------------------------------------

TEST(PasswordDialog, MasksTheEntryAndTakesAtMost127Characters) {
  // Built without being shown, so echo mode, length limit and typed text can be read straight from
  // the widgets.
  PasswordDialog dialog("Presentation Password Protected", "Enter the password.", false);
  EXPECT_EQ(dialog.windowTitle(), "Presentation Password Protected");
  EXPECT_EQ(dialog.messageLabel()->text(), "Enter the password.");
  EXPECT_TRUE(dialog.messageLabel()->wordWrap());
  EXPECT_FALSE(dialog.iconLabel()->pixmap().isNull());
  EXPECT_EQ(dialog.entry()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.entry()->maxLength(), 127);
  QTest::keyClicks(dialog.entry(), "secret");
  EXPECT_EQ(dialog.text(), "secret");
  EXPECT_NE(dialog.entry()->displayText(), "secret");
  // Typing stops at 127 characters in all: the six already there plus 121 'x'.
  QTest::keyClicks(dialog.entry(), QString(200, 'x'));
  EXPECT_EQ(dialog.text().size(), 127);
  EXPECT_TRUE(dialog.text().startsWith("secretxxx"));
}

TEST(PasswordDialog, LayoutIconTopLeftEntryBelowButtonsBottomRight) {
  PasswordDialog dialog("Caption", "A message long enough to wrap over more than one line of the dialog.", false);
  // show() runs the layout, so the geometries below are real positions.
  dialog.show();
  EXPECT_GE(dialog.width(), 300);
  EXPECT_GE(dialog.height(), 140);
  const QRect icon = dialog.iconLabel()->geometry();
  const QRect message = dialog.messageLabel()->geometry();
  const QRect entry = dialog.entry()->geometry();
  const QRect ok = dialog.okButton()->geometry();
  const QRect cancel = dialog.cancelButton()->geometry();
  EXPECT_LT(icon.left(), message.left());
  // The icon may sit up to 4 pixels below the top of the message.
  EXPECT_LE(icon.top(), message.top() + 4);
  EXPECT_GT(entry.top(), message.bottom());
  EXPECT_GT(ok.top(), entry.bottom());
  EXPECT_LT(ok.right(), cancel.left());
  // Cancel ends in the right quarter of the dialog.
  EXPECT_GT(cancel.right(), dialog.width() * 3 / 4);
  EXPECT_TRUE(dialog.okButton()->isDefault());
  EXPECT_EQ(dialog.okButton()->text(), "OK");
  EXPECT_EQ(dialog.cancelButton()->text(), "Cancel");
}

struct PasswordCase {
  const char* typed;
  bool cancel;
  bool topmost;
  // nullopt only for a cancel. An empty entry confirmed with OK is an empty string, not nullopt.
  std::optional<std::string> answer;
};

class AskPassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(AskPassword, ReturnsWhatWasTypedOrNothing) {
  QtPlayerUi ui(nullptr);
  const PasswordCase& c = GetParam();
  // c refers to the test parameter, which stays alive until the callback runs inside AskPassword.
  WhenShown<PasswordDialog>([&c](PasswordDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Slide Password Protected");
    EXPECT_EQ(dialog->messageLabel()->text(), "This slide is password protected.");
    EXPECT_EQ(Topmost(dialog), c.topmost);
    // The entry has focus when the dialog comes up, so typed keys go into it without a click.
    EXPECT_EQ(dialog->focusWidget(), dialog->entry());
    QTest::keyClicks(dialog->entry(), c.typed);
    Click(c.cancel ? dialog->cancelButton() : dialog->okButton());
  });
  EXPECT_EQ(ui.AskPassword({"Slide Password Protected", "This slide is password protected.", c.topmost}), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, AskPassword,
                         ::testing::Values(PasswordCase{"s3cret pass", false, false, "s3cret pass"},
                                           PasswordCase{"s3cret", false, true, "s3cret"},
                                           PasswordCase{"", false, false, ""},
                                           PasswordCase{"typed", true, false, std::nullopt},
                                           PasswordCase{"", true, true, std::nullopt}));

TEST(QtPlayerUi, ClosingThePasswordDialogCancels) {
  QtPlayerUi ui(nullptr);
  WhenShown<PasswordDialog>([](PasswordDialog* dialog) {
    QTest::keyClicks(dialog->entry(), "abc");
    // Closing the window counts as a cancel, so the typed "abc" is dropped.
    dialog->close();
  });
  EXPECT_EQ(ui.AskPassword({"Caption", "Message", false}), std::nullopt);
}

TEST(QtPlayerUi, EnterInThePasswordEntryConfirms) {
  QtPlayerUi ui(nullptr);
  WhenShown<PasswordDialog>([](PasswordDialog* dialog) {
    QTest::keyClicks(dialog->entry(), "abc");
    // Return in the entry confirms the dialog as clicking OK would.
    QTest::keyClick(dialog->entry(), Qt::Key_Return);
  });
  EXPECT_EQ(ui.AskPassword({"Caption", "Message", false}), "abc");
}

// --- viewer name -------------------------------------------------------------------------------

TEST(ViewerNameDialog, StartsWithThePreviousNameUnmasked) {
  ViewerNameDialog dialog("Before viewing you must enter your name.", "Ann Smith");
  // The caption comes from the string table, not from the caller.
  EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(LoadString(IDS_AUTO_RESUME_CAPTION)));
  EXPECT_EQ(dialog.messageLabel()->text(), "Before viewing you must enter your name.");
  EXPECT_EQ(dialog.entry()->echoMode(), QLineEdit::Normal);
  // The entry is not masked, but it has the same 127-character limit as the password entry.
  EXPECT_EQ(dialog.entry()->maxLength(), 127);
  EXPECT_EQ(dialog.text(), "Ann Smith");
  EXPECT_EQ(dialog.entry()->displayText(), "Ann Smith");
  EXPECT_TRUE(dialog.okButton()->isEnabled());
}

TEST(ViewerNameDialog, AnEmptyNameCannotBeConfirmed) {
  ViewerNameDialog dialog("Name?", "");
  dialog.show();
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  // Neither calling accept() directly nor pressing Return closes the dialog while the name is
  // empty.
  dialog.accept();
  QTest::keyClick(dialog.entry(), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  // OK follows the entry: "Bo" enables it, and deleting both characters disables it again.
  QTest::keyClicks(dialog.entry(), "Bo");
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  QTest::keyClick(dialog.entry(), Qt::Key_Backspace);
  QTest::keyClick(dialog.entry(), Qt::Key_Backspace);
  EXPECT_FALSE(dialog.okButton()->isEnabled());
}

TEST(QtPlayerUi, ViewerNameRefusesEmptyThenTakesTheName) {
  QtPlayerUi ui(nullptr);
  WhenShown<ViewerNameDialog>([](ViewerNameDialog* dialog) {
    // The previous name is filled in. It is cleared so that the refusal of an empty name can be
    // tried inside the same modal loop.
    EXPECT_EQ(dialog->text(), "Ann");
    dialog->entry()->clear();
    Click(dialog->okButton());
    QTest::keyClick(dialog->entry(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "an empty name closed the dialog";
    QTest::keyClicks(dialog->entry(), "Bob");
    Click(dialog->okButton());
  });
  // "Bob", typed after the refusal, is returned, so the refused attempt left the dialog running.
  EXPECT_EQ(ui.AskViewerName("Enter your name.", "Ann"), "Bob");
}

TEST(QtPlayerUi, ViewerNameCancelled) {
  QtPlayerUi ui(nullptr);
  WhenShown<ViewerNameDialog>([](ViewerNameDialog* dialog) { Click(dialog->cancelButton()); });
  // A cancel gives nullopt, not the previous name.
  EXPECT_EQ(ui.AskViewerName("Enter your name.", "Ann"), std::nullopt);
}

// --- find --------------------------------------------------------------------------------------

TEST(FindDialog, StartsEmptySearchingDown) {
  FindDialog dialog("Find Slide");
  EXPECT_EQ(dialog.windowTitle(), "Find Slide");
  EXPECT_TRUE(dialog.entry()->text().isEmpty());
  // This limit is longer than the 127 of the password and name entries.
  EXPECT_EQ(dialog.entry()->maxLength(), 255);
  EXPECT_EQ(dialog.matchCase()->text(), "Match case");
  EXPECT_FALSE(dialog.matchCase()->isChecked());
  EXPECT_EQ(dialog.direction()->title(), "Direction");
  EXPECT_EQ(dialog.upButton()->text(), "Up");
  EXPECT_EQ(dialog.downButton()->text(), "Down");
  EXPECT_TRUE(dialog.downButton()->isChecked());
  EXPECT_FALSE(dialog.upButton()->isChecked());
  EXPECT_TRUE(dialog.okButton()->isDefault());
  EXPECT_EQ(dialog.focusWidget(), dialog.entry());
  QTest::keyClicks(dialog.entry(), QString(300, 'f'));
  // 300 typed characters reach the query as 255.
  EXPECT_EQ(dialog.query().text.size(), 255u);

  dialog.show();
  // The buttons stand in a column to the right of everything else.
  EXPECT_GT(dialog.okButton()->geometry().left(), dialog.entry()->geometry().right());
  EXPECT_GT(dialog.okButton()->geometry().left(), dialog.direction()->geometry().right());
  EXPECT_GT(dialog.cancelButton()->geometry().top(), dialog.okButton()->geometry().bottom());
}

struct FindCase {
  const char* typed;
  bool matchCase;
  bool up;
};

class AskFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(AskFind, ReturnsTextCaseAndDirection) {
  QtPlayerUi ui(nullptr);
  const FindCase& c = GetParam();
  WhenShown<FindDialog>([&c](FindDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Find Slide");
    dialog->entry()->insert(QString::fromUtf8(c.typed));  // key clicks only know ASCII
    // The check box and radio button are clicked, not set, so the dialog's own handling of them is
    // exercised.
    if (c.matchCase) Click(dialog->matchCase());
    if (c.up) Click(dialog->upButton());
    Click(dialog->okButton());
  });
  const std::optional<PlayerUi::FindQuery> query = ui.AskFind("Find Slide");
  ASSERT_TRUE(query.has_value());
  EXPECT_EQ(query->text, c.typed);
  EXPECT_EQ(query->matchCase, c.matchCase);
  // The up choice comes back inverted as searchDown.
  EXPECT_EQ(query->searchDown, !c.up);
}

// Covers both case settings in both directions, with one non-ASCII text.
INSTANTIATE_TEST_SUITE_P(Queries, AskFind,
                         ::testing::Values(FindCase{"Revenue", false, false}, FindCase{"Revenue", true, false},
                                           FindCase{"M\xC3\xBCnchen", false, true}, FindCase{"q4", true, true}));

TEST(QtPlayerUi, FindCancelled) {
  QtPlayerUi ui(nullptr);
  WhenShown<FindDialog>([](FindDialog* dialog) {
    QTest::keyClicks(dialog->entry(), "text");
    Click(dialog->cancelButton());
  });
  // The typed text is dropped on a cancel.
  EXPECT_EQ(ui.AskFind("Find Slide"), std::nullopt);
}

// --- presentation information -------------------------------------------------------------------

const char kMetadata[] =
    "<METADATA><Company><Name>Acme Ltd</Name><Email>info@acme.test</Email><URL>http://acme.test/</URL>"
    "<Tel>+44 20 7946 0000</Tel></Company>"
    "<Author><Name>Ann Author</Name><Email>ann@acme.test</Email><Bio>not shown</Bio></Author></METADATA>";

// The author's Bio in kMetadata has no field, so only the six author and company values appear.
TEST(PresentationInfoDialog, ShowsTheSixFieldsReadOnly) {
  const MetadataPresentation presentation(kMetadata);
  // false means not topmost, and nullptr means no link handler.
  PresentationInfoDialog dialog(presentation.GetAuthor(), presentation.GetCompany(), false, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(LoadString(IDS_PRESENTATION_INFO)));
  const struct {
    PresentationInfoDialog::Field field;
    const char* label;
    const char* value;
  } expected[] = {
      {PresentationInfoDialog::AuthorName, "Author Name", "Ann Author"},
      {PresentationInfoDialog::AuthorEmail, "Author Email", "ann@acme.test"},
      {PresentationInfoDialog::CompanyName, "Company Name", "Acme Ltd"},
      {PresentationInfoDialog::CompanyEmail, "Company Email", "info@acme.test"},
      {PresentationInfoDialog::CompanyUrl, "Company URL", "http://acme.test/"},
      {PresentationInfoDialog::CompanyTel, "Company Tel", "+44 20 7946 0000"},
  };
  // -1 lets the first row's top pass. Each later row must sit lower, so the rows appear in the
  // listed order.
  int previousTop = -1;
  dialog.show();
  for (const auto& row : expected) {
    EXPECT_EQ(dialog.fieldLabel(row.field)->text(), row.label);
    EXPECT_EQ(dialog.field(row.field)->text(), row.value) << row.label;
    EXPECT_TRUE(dialog.field(row.field)->isReadOnly()) << row.label;
    EXPECT_GT(dialog.field(row.field)->geometry().top(), previousTop) << row.label;
    previousTop = dialog.field(row.field)->geometry().top();
  }
  EXPECT_EQ(dialog.okButton()->text(), "OK");
  // The credit line is centred, shows a pointing hand and takes the palette's link colour, as a
  // link would.
  EXPECT_EQ((dialog.creditLine()->alignment() & Qt::AlignHorizontal_Mask).toInt(), Qt::AlignHCenter);
  EXPECT_EQ(dialog.creditLine()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(dialog.creditLine()->palette().color(QPalette::WindowText), dialog.palette().color(QPalette::Link));
}

TEST(PresentationInfoDialog, CreditLineOpensOurAddressOnlyWhenClicked) {
  std::vector<std::string> opened;
  PresentationInfoDialog dialog(Author{}, Company{}, true,
                                [&opened](const std::string& url) { opened.push_back(url); });
  EXPECT_TRUE(Topmost(&dialog));
  dialog.show();
  // Right clicks, even on the credit line, open nothing.
  QTest::mouseClick(dialog.okButton(), Qt::RightButton);
  QTest::mouseClick(dialog.creditLine(), Qt::RightButton);
  EXPECT_TRUE(opened.empty());
  QTest::mouseClick(dialog.creditLine(), Qt::LeftButton);
  // The address is fixed by the dialog; the author and company are empty here.
  EXPECT_EQ(opened, std::vector<std::string>{"https://velmorax.example/"});
}

TEST(QtPlayerUi, PresentationInfoLinkGoesThroughOpenUrlWithoutAsking) {
  const MetadataPresentation presentation(kMetadata);
  RecordingUi ui(nullptr);
  bool seen = false;
  WhenShown<PresentationInfoDialog>([&seen](PresentationInfoDialog* dialog) {
    seen = true;
    // Passing true to ShowPresentationInfo makes the dialog topmost.
    EXPECT_TRUE(Topmost(dialog));
    EXPECT_EQ(dialog->field(PresentationInfoDialog::AuthorName)->text(), "Ann Author");
    EXPECT_EQ(dialog->field(PresentationInfoDialog::CompanyTel)->text(), "+44 20 7946 0000");
    QTest::mouseClick(dialog->creditLine(), Qt::LeftButton);
    // Had a question come up, it would be the modal widget now.
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    Click(dialog->okButton());
  });
  ui.ShowPresentationInfo(presentation, true);
  EXPECT_TRUE(seen);
  // The click reached OpenUrl exactly once, with the dialog's fixed address.
  EXPECT_EQ(ui.opened, std::vector<std::string>{"https://velmorax.example/"});
}

// --- slide notes ---------------------------------------------------------------------------------

TEST(SlideNotesDialog, ShowsTheNotesFormattedAndReadOnly) {
  // quarterly.rtf is shown as rich text: its bold and green runs keep their formats rather than
  // showing as RTF source.
  SlideNotesDialog dialog(ReadNote("quarterly.rtf"), false);
  EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(LoadString(IDS_SLIDE_NOTES)));
  EXPECT_TRUE(dialog.notes()->isReadOnly());
  // The vertical scroll bar is shown even for short notes.
  EXPECT_EQ(dialog.notes()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QTextDocument* document = dialog.notes()->document();
  const QTextCursor bold = document->find("quarterly review");
  ASSERT_FALSE(bold.isNull());
  EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
  const QTextCursor green = document->find("Green text");
  ASSERT_FALSE(green.isNull());
  EXPECT_EQ(green.charFormat().foreground().color(), QColor(0, 128, 0));
  EXPECT_EQ(dialog.okButton()->text(), "OK");
}

TEST(SlideNotesDialog, GrowsButNeverShrinksBelowItsFirstSize) {
  SlideNotesDialog dialog("{\\rtf1 note}", false);
  EXPECT_TRUE(dialog.isSizeGripEnabled());
  const QSize initial = dialog.size();
  // The size the dialog first takes becomes its minimum, which is why the shrink at the end fails.
  EXPECT_EQ(dialog.minimumSize(), initial);
  dialog.show();
  const QSize textBefore = dialog.notes()->size();
  dialog.resize(initial + QSize(200, 150));
  // activate() lays the dialog out again at once, without waiting for the event loop.
  dialog.layout()->activate();
  // All of the extra 200 by 150 goes to the notes.
  EXPECT_EQ(dialog.notes()->size(), textBefore + QSize(200, 150));
  // OK stays in the bottom-right corner.
  const QRect ok = dialog.okButton()->geometry();
  EXPECT_GT(ok.right(), dialog.width() - 30);
  EXPECT_GT(ok.bottom(), dialog.height() - 30);
  EXPECT_GT(ok.top(), dialog.notes()->geometry().bottom());
  // Asking for 100 pixels less each way leaves the dialog at its initial size.
  dialog.resize(initial - QSize(100, 100));
  EXPECT_EQ(dialog.size(), initial);
}

TEST(QtPlayerUi, SlideNotesShowsTheNotes) {
  QWidget frame;
  QtPlayerUi ui(&frame);
  // Both values are tried on one ui, one dialog after the other.
  for (const bool topmost : {false, true}) {
    bool seen = false;
    WhenShown<SlideNotesDialog>([&seen, topmost](SlideNotesDialog* dialog) {
      seen = true;
      EXPECT_EQ(Topmost(dialog), topmost);
      // plain.rtf reaches the dialog as its text, without any markup.
      EXPECT_EQ(dialog->notes()->toPlainText(), "Plain note with no formatting.");
      Click(dialog->okButton());
    });
    ui.ShowSlideNotes(ReadNote("plain.rtf"), topmost);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace velmorax
