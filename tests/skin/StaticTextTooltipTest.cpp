// Labels (fonts, fills, gradients, centred text) and the tooltip window: its delay and display
// timers fired by hand, placement above the pointer, fading, drawing and style.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QVariantAnimation>
#include <QWindow>

#include "skin/RootControl.h"
#include "skin/StaticText.h"
#include "skin/Timer.h"
#include "skin/Tooltip.h"

namespace velmorax {
namespace {

// Every target image is filled with this opaque grey first, so any pixel still grey afterwards was
// not drawn by the control under test.
constexpr QRgb kGrey = 0xFF808080;

// The bounding box of the pixels in `colour` (empty when there are none).
QRect PixelsOf(const QImage& image, QRgb colour, const QRect& within) {
  // A null QRect united with a one-pixel rect becomes that rect, so the first match starts the box
  // and each later match only grows it. `within` is walked inclusively, from top() to bottom() and
  // left() to right().
  QRect box;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      if (image.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Returns true for an empty image, because neither loop runs.
bool AllPixelsAre(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != colour) return false;
    }
  }
  return true;
}

// Pre-fills the target with kGrey before painting, so a test can tell drawn pixels from untouched
// background.
QImage Paint(CControl& control, int width = 400, int height = 200) {
  QImage target(width, height, QImage::Format_RGB32);
  target.fill(kGrey);
  QPainter painter(&target);
  control.Paint(painter, false);
  return target;
}

class StaticTextTest : public ::testing::Test {
 protected:
  // The label is owned by root_, and AddChild hands back a base pointer that is cast back to reach
  // the label's own setters.
  StaticTextTest() {
    root_.Resize(400, 200);
    label_ = static_cast<CStaticText*>(root_.AddChild(std::make_unique<CStaticText>()));
    // The pixel checks in DrawsOneCentredLineOverItsFill show that the right and bottom edges are
    // exclusive: the label covers x 50..349 and y 20..59.
    label_->SetRect({50, 20, 350, 60});  // 300 x 40
  }

  CRootControl root_;
  CStaticText* label_ = nullptr;
};

// Pixel size is points × 96 / 72, truncated. For example, 9 gives 12, 10 gives 13.33 and so 13, 36
// gives 48, and 8 gives 10.67 and so 10.
TEST_F(StaticTextTest, FontSizeIsInPointsAtNinetySixDotsPerInch) {
  struct Case {
    std::string face;
    int size;
    bool bold;
    int pixels;
    int weight;
    QString family;
  };
  // A 40-character face name comes back cut to its first 31 characters.
  const std::string longFace(40, 'F');
  for (const Case& c : std::vector<Case>{{"Tahoma", 9, false, 12, 400, "Tahoma"},
                                         {"Verdana", 10, true, 13, 700, "Verdana"},
                                         {"Arial", 36, false, 48, 400, "Arial"},
                                         {longFace, 8, false, 10, 400, QString(31, 'F')}}) {
    SCOPED_TRACE(c.face);
    label_->SetFont(c.face, c.size, c.bold);
    EXPECT_EQ(label_->Font().pixelSize(), c.pixels);
    EXPECT_EQ(label_->Font().weight(), c.weight);
    EXPECT_EQ(label_->Font().family(), c.family);
    EXPECT_EQ(label_->Font().styleStrategy() & QFont::PreferAntialias, QFont::PreferAntialias);
  }
}

TEST_F(StaticTextTest, DrawsOneCentredLineOverItsFill) {
  label_->SetFont("DejaVu Sans", 12, true);
  label_->SetText("Quarterly review");
  label_->SetFontColour(MakeColorRef(255, 255, 255));
  label_->SetFillColour(MakeColorRef(0, 0, 128));
  const QImage frame = Paint(*label_);

  // The fill covers the label rect exactly, and the pixel just outside each edge stays grey.
  EXPECT_EQ(frame.pixel(50, 20), 0xFF000080u);
  EXPECT_EQ(frame.pixel(349, 59), 0xFF000080u);
  EXPECT_EQ(frame.pixel(49, 20), kGrey);
  EXPECT_EQ(frame.pixel(350, 59), kGrey);
  // The search for white text is limited to the label rect, so nothing outside it can widen the
  // box.
  const QRect text = PixelsOf(frame, 0xFFFFFFFF, QRect(50, 20, 300, 40));
  ASSERT_FALSE(text.isEmpty());
  // Centred: the same room on the left and the right, and above and below (within a few
  // pixels of glyph shape).
  EXPECT_NEAR(text.left() - 50, 349 - text.right(), 3);
  EXPECT_NEAR(text.top() - 20, 59 - text.bottom(), 5);
  EXPECT_GT(text.width(), 60);  // all on one line: wide, not tall
  EXPECT_LT(text.height(), 25);
}

TEST_F(StaticTextTest, GradientRunsFromTheFillToTheEndColour) {
  label_->SetText("x");
  label_->SetFillColour(MakeColorRef(0, 0, 0));
  label_->SetGradientColour(MakeColorRef(0, 200, 0));
  const QImage frame = Paint(*label_);
  // Row 22 lies just inside the top edge, above the centred glyph, so only the gradient is
  // sampled. The middle column, x 200, is 150 of 299 pixels across, so green should be about 100
  // of 200.
  const QColor left = frame.pixelColor(50, 22);
  const QColor middle = frame.pixelColor(200, 22);
  const QColor right = frame.pixelColor(349, 22);
  EXPECT_LE(left.green(), 3);
  EXPECT_NEAR(middle.green(), 100, 4);
  EXPECT_GE(right.green(), 196);
  EXPECT_EQ(right.red(), 0);
  EXPECT_EQ(frame.pixel(350, 22), kGrey);
}

// With no text, a label draws nothing at all, even though both its fill and gradient are set.
TEST_F(StaticTextTest, EmptyOrHiddenLabelDrawsNothingNotEvenItsFill) {
  label_->SetFillColour(MakeColorRef(0, 0, 128));
  label_->SetGradientColour(MakeColorRef(0, 200, 0));
  EXPECT_TRUE(AllPixelsAre(Paint(*label_), kGrey));
  label_->SetText("Title");
  EXPECT_NE(Paint(*label_).pixel(50, 20), kGrey);
  label_->SetVisible(false);
  EXPECT_TRUE(AllPixelsAre(Paint(*label_), kGrey));
  // A label without a fill leaves the background and draws only its text.
  CStaticText plain;
  plain.SetRect({0, 0, 100, 30});
  plain.SetText("Plain");
  plain.SetFontColour(MakeColorRef(255, 0, 0));
  const QImage frame = Paint(plain);
  EXPECT_EQ(frame.pixel(0, 0), kGrey);
  EXPECT_FALSE(PixelsOf(frame, 0xFFFF0000, QRect(0, 0, 100, 30)).isEmpty());
}

// --- tooltip ---

class TooltipTest : public ::testing::Test {
 protected:
  // The tooltip takes ownership of both timers, and the raw pointers stay valid while tip_ lives
  // so tests can fire them by hand. The cursor is placed at a known spot for the geometry check.
  TooltipTest() {
    auto show = std::make_unique<ManualTimer>();
    auto display = std::make_unique<ManualTimer>();
    showTimer_ = show.get();
    displayTimer_ = display.get();
    tip_ = std::make_unique<CTooltip>(std::move(show), std::move(display));
    QCursor::setPos(500, 400);
    // The offscreen platform keeps the opacity but warns that it cannot apply it.
    previousHandler_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
          if (!message.contains("opacity")) fprintf(stderr, "%s\n", qPrintable(message));
        });
  }
  // Restores the handler that was active before this fixture installed its own.
  ~TooltipTest() override { qInstallMessageHandler(previousHandler_); }

  // Runs the current fade to its end, as the animation timer would.
  void FinishFade() {
    // ASSERT in a void helper only returns from the helper. Setting the time to the duration moves
    // the animation to its final value and ends it.
    ASSERT_NE(tip_->Fade(), nullptr);
    tip_->Fade()->setCurrentTime(tip_->Fade()->duration());
  }

  ManualTimer* showTimer_ = nullptr;
  ManualTimer* displayTimer_ = nullptr;
  std::unique_ptr<CTooltip> tip_;
  QtMessageHandler previousHandler_ = nullptr;
};

// The sequence checked is: Show starts the 1000 ms delay with the window hidden. Firing it shows
// the window, starts the 2000 ms display timer and a 200 ms fade-in. Firing the display timer ends
// the tip, but the window hides only when the fade-out finishes.
TEST_F(TooltipTest, AppearsAfterTheDelayAboveThePointerAndGoesAfterTheDisplayTime) {
  EXPECT_EQ(tip_->Window(), nullptr);  // no window until the first use
  tip_->Show("Next slide");
  EXPECT_TRUE(tip_->IsShownOrPending());
  ASSERT_NE(tip_->Window(), nullptr);
  EXPECT_FALSE(tip_->Window()->isVisible());
  EXPECT_TRUE(showTimer_->IsActive());
  EXPECT_EQ(showTimer_->Interval(), 1000);

  // The pointer is read before firing because placement uses it. With an extent of 80×16 at (500,
  // 400), the expected rect is (460, 384, 80, 16): centred across the pointer, with its bottom
  // edge on it.
  const QPoint pointer = QCursor::pos();
  ASSERT_TRUE(showTimer_->Fire());
  QWindow* window = tip_->Window();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(showTimer_->IsActive());
  EXPECT_TRUE(displayTimer_->IsActive());
  EXPECT_EQ(displayTimer_->Interval(), 2000);
  const QSize extent = tip_->TextExtent();
  EXPECT_GT(extent.width(), 20);
  EXPECT_EQ(window->geometry(),
            QRect(pointer.x() - extent.width() / 2, pointer.y() - extent.height(), extent.width(),
                  extent.height()));
  const Qt::WindowFlags flags = window->flags();
  for (const Qt::WindowType flag : {Qt::ToolTip, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                    Qt::WindowDoesNotAcceptFocus}) {
    EXPECT_TRUE(flags.testFlag(flag)) << flag;
  }
  // Fading in over 200 ms.
  EXPECT_EQ(tip_->Fade()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(tip_->Fade()->duration(), 200);
  EXPECT_DOUBLE_EQ(window->opacity(), 0.0);
  FinishFade();
  EXPECT_DOUBLE_EQ(window->opacity(), 1.0);
  EXPECT_TRUE(window->isVisible());

  ASSERT_TRUE(displayTimer_->Fire());
  EXPECT_FALSE(tip_->IsShownOrPending());
  EXPECT_FALSE(displayTimer_->IsActive());
  EXPECT_TRUE(window->isVisible());  // still fading out
  FinishFade();
  EXPECT_DOUBLE_EQ(window->opacity(), 0.0);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(TooltipTest, HideCancelsAPendingTipAndFadesOutAShownOne) {
  tip_->Show("Back");
  tip_->Hide();
  EXPECT_FALSE(tip_->IsShownOrPending());
  // Fire returns false here because the timer is no longer active.
  EXPECT_FALSE(showTimer_->Fire());  // the delay was stopped: the tip never appears
  EXPECT_FALSE(tip_->Window()->isVisible());

  tip_->Show("Back");
  showTimer_->Fire();
  FinishFade();
  tip_->Hide();
  EXPECT_FALSE(tip_->IsShownOrPending());
  FinishFade();
  EXPECT_FALSE(tip_->Window()->isVisible());
  tip_->Hide();  // hiding twice is harmless
  EXPECT_FALSE(tip_->Window()->isVisible());
}

// A second Show while a tip is up replaces the text, restarts the delay once and fades the old tip
// out.
TEST_F(TooltipTest, ShowingAgainReplacesTheTipAndRestartsTheDelay) {
  tip_->Show("First");
  showTimer_->Fire();
  FinishFade();
  const int starts = showTimer_->StartCount();
  tip_->Show("Second, longer text");
  EXPECT_EQ(tip_->Text(), "Second, longer text");
  EXPECT_TRUE(tip_->IsShownOrPending());
  EXPECT_EQ(showTimer_->StartCount(), starts + 1);
  FinishFade();  // the old tip fades out while the new one waits
  EXPECT_FALSE(tip_->Window()->isVisible());

  ASSERT_TRUE(showTimer_->Fire());
  EXPECT_TRUE(tip_->Window()->isVisible());
  // The window is resized to the new, longer text's extent.
  EXPECT_EQ(tip_->Window()->width(), tip_->TextExtent().width());
}

// The limit counts bytes. The two-byte sequence would occupy bytes 254 and 255, crossing the
// limit, so it is dropped along with everything after it.
TEST_F(TooltipTest, KeepsAtMost255CharactersWithoutSplittingOne) {
  tip_->Show(std::string(300, 'a'));
  EXPECT_EQ(tip_->Text(), std::string(255, 'a'));
  // A two-byte character straddling the limit is left out whole.
  tip_->Show(std::string(254, 'b') + "\xC3\xA9" + "tail");
  EXPECT_EQ(tip_->Text(), std::string(254, 'b'));
  tip_->Show("short");
  EXPECT_EQ(tip_->Text(), "short");
}

TEST_F(TooltipTest, DrawsBorderFillAndCentredTextInItsStyle) {
  // These are the defaults before any SetStyle call: this fill, 0 for border and font colour, and
  // 14-pixel Arial.
  EXPECT_EQ(tip_->FillColour(), MakeColorRef(0xFF, 0xFF, 0xDB));
  EXPECT_EQ(tip_->BorderColour(), 0u);
  EXPECT_EQ(tip_->FontColour(), 0u);
  EXPECT_EQ(tip_->Font().family(), "Arial");
  EXPECT_EQ(tip_->Font().pixelSize(), 14);

  // The pixel checks below show the colour order: the first colour is the text, the second the
  // border and the third the fill.
  tip_->SetStyle("DejaVu Sans", 20, MakeColorRef(255, 0, 0), MakeColorRef(0, 0, 255),
                 MakeColorRef(0, 255, 0));
  // Unlike CStaticText, the tooltip uses the size given as the pixel size directly, and the font
  // is not bold.
  EXPECT_EQ(tip_->Font().pixelSize(), 20);
  EXPECT_EQ(tip_->Font().weight(), 400);
  tip_->Show("Wide tooltip text");
  const QSize size(tip_->TextExtent());
  EXPECT_GE(size.height(), 20);

  QImage image(size, QImage::Format_RGB32);
  image.fill(kGrey);
  QPainter painter(&image);
  tip_->Render(painter, size);
  // Painting is ended before the pixels are read.
  painter.end();
  const int w = size.width();
  const int h = size.height();
  // The four corners are border-coloured while (1, 1) is fill-coloured, so the border is one pixel
  // wide at the corners.
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
    EXPECT_EQ(image.pixel(corner), 0xFF0000FFu) << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(image.pixel(1, 1), 0xFF00FF00u);
  const QRect text = PixelsOf(image, 0xFFFF0000u, QRect(0, 0, w, h));
  ASSERT_FALSE(text.isEmpty());
  EXPECT_NEAR(text.center().x(), w / 2, 3);
  EXPECT_GT(text.width(), w / 2);
}

TEST(QtTimer, RunsItsCallbackFromTheEventLoop) {
  QtTimer timer;
  int runs = 0;
  // The callback stops its own timer, so a zero-interval timer runs exactly once. The 100-pass cap
  // keeps the test from spinning if the timer never fires.
  timer.SetCallback([&] {
    ++runs;
    timer.Stop();
  });
  timer.Start(0);
  EXPECT_TRUE(timer.IsActive());
  EXPECT_EQ(timer.Interval(), 0);
  // A zero interval expires on the next passes of the event loop.
  for (int pass = 0; pass < 100 && timer.IsActive(); ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(timer.IsActive());
}

}  // namespace
}  // namespace velmorax
