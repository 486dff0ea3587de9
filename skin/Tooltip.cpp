/*
 * Runs the tooltip's life cycle with two timers and an opacity animation. Show creates the window
 * and fade on first use, stores the cut text and arms the show delay. When the delay expires, the
 * window is sized to the text, placed above the pointer, faded in, and the display time starts;
 * its expiry calls Hide. Hide cancels a pending delay and fades out a visible window, which is
 * hidden when that fade ends. The window paints by calling back into Render.
 */
#include "skin/Tooltip.h"

#include <algorithm>

#include <QCursor>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QRasterWindow>
#include <QVariantAnimation>

#include "skin/SkinFont.h"

namespace velmorax {

class TooltipWindow final : public QRasterWindow {
 public:
  explicit TooltipWindow(const CTooltip& owner) : owner_(owner) {
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_.Render(painter, size());
  }

 private:
  // This is a reference back to the owner, so the window must not outlive its CTooltip; the
  // destructor releases it explicitly.
  const CTooltip& owner_;
};

namespace {

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
std::string CutText(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

CTooltip::CTooltip() : CTooltip(MakeQtTimer(), MakeQtTimer()) {}

CTooltip::CTooltip(std::unique_ptr<Timer> showTimer, std::unique_ptr<Timer> displayTimer)
    : showTimer_(std::move(showTimer)), displayTimer_(std::move(displayTimer)) {
  font_ = MakeSkinFont("Arial", 14, false, kTooltipFaceLength);
  showTimer_->SetCallback([this] { OnShowTimer(); });
  displayTimer_->SetCallback([this] { OnDisplayTimer(); });
}

CTooltip::~CTooltip() {
  // The fade refers to the window: stop it before either goes.
  if (fade_) fade_->stop();
  fade_.reset();
  window_.reset();
}

QWindow* CTooltip::Window() const { return window_.get(); }

void CTooltip::SetStyle(const std::string& face, int heightPx, ColorRef font, ColorRef border,
                        ColorRef fill) {
  font_ = MakeSkinFont(face, heightPx, false, kTooltipFaceLength);
  fontColour_ = font;
  borderColour_ = border;
  fillColour_ = fill;
  if (window_) window_->update();
}

void CTooltip::EnsureWindow() {
  if (window_) return;
  window_ = std::make_unique<TooltipWindow>(*this);
  fade_ = std::make_unique<QVariantAnimation>();
  fade_->setDuration(kFadeMs);
  QObject::connect(fade_.get(), &QVariantAnimation::valueChanged,
                   [this](const QVariant& value) { window_->setOpacity(value.toReal()); });
  QObject::connect(fade_.get(), &QVariantAnimation::finished, [this] {
    // Only a fade-out hides the window when it ends; a finished fade-in leaves it shown.
    if (fadingOut_) window_->hide();
  });
}

void CTooltip::Show(const std::string& text) {
  // A second Show starts over: the old tip fades out and the full delay is armed again.
  if (active_) Hide();
  EnsureWindow();
  text_ = CutText(text, kMaxTextLength);
  active_ = true;
  showTimer_->Start(kShowDelayMs);
}

void CTooltip::Hide() {
  if (!active_) return;
  showTimer_->Stop();
  active_ = false;
  FadeOut();
}

void CTooltip::OnShowTimer() {
  const QSize extent = TextExtent();
  const QPoint pointer = QCursor::pos();
  // Example: a 60x16 extent with the pointer at (400, 300) gives a window at (370, 284), with its
  // bottom edge on the pointer's row.
  window_->setGeometry(pointer.x() - extent.width() / 2, pointer.y() - extent.height(),
                       extent.width(), extent.height());
  FadeIn();
  displayTimer_->Start(kDisplayMs);
  // A Timer keeps expiring until it is stopped, so stopping it here makes the delay fire once.
  showTimer_->Stop();
}

void CTooltip::OnDisplayTimer() {
  Hide();
  // As with the show delay, stopping here makes the display time one-shot.
  displayTimer_->Stop();
}

QSize CTooltip::TextExtent() const {
  const QFontMetrics metrics(font_);
  // A window cannot be empty: at least one pixel each way.
  return {std::max(1, metrics.horizontalAdvance(QString::fromStdString(text_))),
          std::max(1, metrics.height())};
}

void CTooltip::Render(QPainter& painter, const QSize& size) const {
  const QRect client(QPoint(0, 0), size);
  painter.fillRect(client, ToQColor(borderColour_));
  // The border is the one-pixel ring left over when the fill is drawn inset by a pixel on each
  // side.
  painter.fillRect(client.adjusted(1, 1, -1, -1), ToQColor(fillColour_));
  DrawCentredText(painter, client, QString::fromStdString(text_), font_, fontColour_);
}

void CTooltip::FadeIn() {
  fade_->stop();
  fadingOut_ = false;
  window_->setOpacity(0.0);
  window_->show();
  window_->update();
  fade_->setStartValue(0.0);
  fade_->setEndValue(1.0);
  fade_->start();
}

void CTooltip::FadeOut() {
  // Returns when there is no window yet, when it is hidden, or when it is already fading out, so
  // repeated Hide calls don't restart the fade.
  if (!window_ || !window_->isVisible() || fadingOut_) return;
  fade_->stop();
  fadingOut_ = true;
  // Starting from the current opacity lets a fade-out that interrupts a fade-in carry on smoothly.
  fade_->setStartValue(window_->opacity());
  fade_->setEndValue(0.0);
  fade_->start();
}

}  // namespace velmorax
