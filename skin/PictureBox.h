#pragma once
// CPictureBox: shows one picture (the slide, the branding) in one of four size modes, with
// scroll bars when the picture is shown at its natural size and does not fit. A picture box
// may carry a web address: the pointer turns into a hand over it and a click opens the
// address. A box that hides when empty disappears while it has no picture and reports each
// change with NC_VALUE_SET.
#include <string>

#include <QImage>

#include "skin/Control.h"

namespace velmorax {

class CHScrollbar;
class CVScrollbar;

class CPictureBox : public CControl {
 public:
  enum SizeMode : int {
    SIZE_NATURAL = 0,  // natural size from the scroll positions, scroll bars when needed
    SIZE_FIT = 1,      // fitted into the box and centred, never enlarged
    SIZE_STRETCH = 2,  // stretched over the whole box
    SIZE_ZOOM = 3,     // fitted into the box and centred, enlarged when smaller
  };

  CPictureBox();
  ControlType GetType() const override { return ControlType::PictureBox; }
  void Paint(QPainter& painter, bool showFocus) override;
  void Layout() override;
  CControl* OnMouseDown(int x, int y, bool& handled) override;
  CControl* OnMouseMove(int x, int y, bool& handled) override;
  CControl* OnKey(int message, int virtualKey) override;

  // A null image clears the box. Transparent parts of the picture show black.
  void SetPicture(const QImage& pictureOrNull);
  void SetSizeMode(int mode);
  void SetLink(const std::string& address) { link_ = address; }
  // The first colour ever set is remembered as the skin's own.
  void SetFillColour(ColorRef colour);
  ColorRef GetSkinFillColour() const { return skinFillColour_; }
  void SetHideWhenEmpty(bool hide) { hideWhenEmpty_ = hide; }
  void SetScrollBarImages(const std::string& up, const std::string& down, const std::string& left,
                          const std::string& right, const std::string& vThumb,
                          const std::string& vTrack, const std::string& hThumb,
                          const std::string& hTrack);
  bool HasPicture() const { return !picture_.isNull(); }

  const QImage& Picture() const { return picture_; }
  int SizeMode() const { return sizeMode_; }
  const std::string& Link() const { return link_; }
  ColorRef FillColour() const { return fillColour_; }
  bool HideWhenEmpty() const { return hideWhenEmpty_; }
  CHScrollbar* HorizontalBar() const { return hBar_; }
  CVScrollbar* VerticalBar() const { return vBar_; }
  // The part of the box the picture is shown in: the box less the visible scroll bars.
  int VisibleWidth() const;
  int VisibleHeight() const;
  // Where the picture goes in the visible area (box coordinates) in size modes 1 to 3.
  QRect ScaledPictureRect() const;

 private:
  void PlaceScrollBars();
  bool InVisibleArea(int x, int y) const;
  int HorizontalPosition() const;
  int VerticalPosition() const;

  ColorRef fillColour_ = 0;
  ColorRef skinFillColour_ = 0;
  bool skinFillSet_ = false;
  QImage picture_;
  int sizeMode_ = SIZE_NATURAL;
  CVScrollbar* vBar_ = nullptr;
  CHScrollbar* hBar_ = nullptr;
  bool hideWhenEmpty_ = false;
  QImage backBuffer_;
  bool dirty_ = true;
  int paintedHorizontal_ = 0;
  int paintedVertical_ = 0;
  std::string link_;
};

}  // namespace velmorax
