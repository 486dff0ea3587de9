#pragma once
// The presentation model: the records the METADATA document fills, with their defaults.
#include <cstdint>
#include <string>
#include <vector>

namespace velmorax {

// Width and height, written "width,height" in the document.
struct SizeValue {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  bool operator==(const SizeValue&) const = default;
};

// Colours are Windows colour values 0x00BBGGRR (red in the low byte).
using ColourValue = std::int32_t;

struct Project {
  std::string Title;
  std::string Version;
  std::string URL;
  std::string PresentationGUID;
  std::string BrandingFileName;
  bool ChangeBrandingBackColour = false;
  ColourValue BrandingBackColour = 0;
  std::string BrandingURL;  // taken as written
  std::int32_t BrandingSizeMode = 0;
};

struct Company {
  std::string Name;
  std::string Email;
  std::string URL;
  std::string Tel;
};

struct Author {
  std::string Name;
  std::string Email;
  std::string Bio;
};

struct PlayerConfiguration {
  bool SetInitialSize = false;
  SizeValue InitialSize;
  std::int32_t InitialSizeMode = 0;
  bool SetMinimumSize = false;
  SizeValue MinimumSize;
  bool SetMaximumSize = false;
  SizeValue MaximumSize;
  bool AllowResize = false;
  std::string StartMode;  // lower case
  bool PlaylistVisible = false;
  bool AllowModeSwitching = false;
  bool ShowControlsAtFullscreen = false;
  bool MuteDefault = false;
  std::int32_t VolumeDefault = 30;
  SizeValue ThumbSize{300, 225};
  bool AutoPlay = false;
  std::int32_t Completion = 0;
  bool AllowAutoResume = false;
  bool AllowMultiUserSupport = false;
  bool AllowNavigation = false;
  bool CanAdvance = false;
  bool CanGoBack = false;
  bool AllowKeyboardNavigation = false;
  bool ShowMediaControls = false;
};

// Where a slide's media window goes.
inline constexpr std::int32_t kMediaOverBranding = 1;
inline constexpr std::int32_t kMediaOverSlide = 2;

struct Slide {
  std::string Title;
  std::int32_t Duration = 0;  // milliseconds
  bool ForceDuration = false;
  bool AllowAdvance = false;
  std::int32_t SizeMode = 0;
  bool ChangeBackColour = false;
  ColourValue BackColour = 0;
  std::string FileName;
  std::string ThumbnailFileName;
  std::string MediaFileName;
  std::int32_t MediaPlacement = kMediaOverSlide;
  bool RetainPreviousMedia = false;
  bool FailOnError = false;
  bool UseCustomErrorMessage = false;
  std::string CustomErrorMessage;
  bool PassProtected = false;
  std::string Password;  // plain text
  std::int32_t PassRetries = 0;
  std::int32_t HideLevel = 0;
  std::string BrandingFileName;
  bool ChangeBrandingBackColour = false;
  ColourValue BrandingBackColour = 0;
  std::string BrandingURL;  // normalised address
  std::int32_t BrandingSizeMode = 0;
  std::string Notes;  // decoded rich text
  std::string URL;    // normalised address
  std::int32_t Position = 0;
  std::string KeyWords;

  // True while the slide is password protected and its password has not been given.
  bool locked = false;
};

struct HideLevel {
  std::int32_t Level = 0;
  std::string Password;  // CRC-32 digest text of the level's password
};

// Everything the METADATA document describes.
struct PresentationModel {
  Project project;
  Company company;
  Author author;
  PlayerConfiguration configuration;
  std::vector<HideLevel> hideLevels;
  std::vector<Slide> slides;
};

}  // namespace velmorax
