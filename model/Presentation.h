#pragma once
// The presentation object the player owns for its whole run: the package (positions, tables,
// security header), the model read from its metadata, the hide level and the slide list, and
// the reads that turn slides into pictures, movies and media locations.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"
#include "package/PasswordAttempts.h"
#include "package/PresentationPackage.h"

namespace velmorax {

inline constexpr char kLockFullEntry[] = "CompulsoryData\\Image\\lockfull";
inline constexpr char kLockThumbEntry[] = "CompulsoryData\\Image\\lockthumb";

// Picture bytes as stored in the package (deciphered); absent when the slide has no picture.
using PictureBytes = std::optional<std::vector<std::uint8_t>>;

class Presentation : public PresentationPackage {
 public:
  using PresentationPackage::PresentationPackage;

  const PresentationModel& Model() const { return model_; }
  const Project& GetProject() const { return model_.project; }
  const Company& GetCompany() const { return model_.company; }
  const Author& GetAuthor() const { return model_.author; }
  const PlayerConfiguration& GetPlayerConfiguration() const { return model_.configuration; }
  const std::vector<HideLevel>& HideLevels() const { return model_.hideLevels; }
  const std::vector<Slide>& Slides() const { return model_.slides; }
  std::size_t SlideCount() const { return model_.slides.size(); }

  // Hide levels. The level a hide-level password (in digest form) unlocks is the largest Level
  // of the records whose Password matches it, and never below 0.
  std::int32_t LevelForDigest(std::string_view digest) const;
  // Asks once for the hide-level password when the presentation has hide levels and stores the
  // level it unlocks; a cancelled prompt or a wrong password gives level 0.
  std::int32_t ChooseHideLevel(const AskPassword& ask);
  std::int32_t CurrentHideLevel() const { return hideLevel_; }
  // Removes every slide whose HideLevel is above `level`, keeping the order of the others.
  void RemoveSlidesAboveLevel(std::int32_t level);

  // A locked slide's password: the typed text must equal it exactly; a match unlocks the slide
  // for the rest of the run.
  bool SlideNeedsPassword(std::size_t index) const;
  bool CheckSlidePassword(std::size_t index, std::string_view typed);

  // Entry access. Names are catalog entry names; unknown names mean the slide has no such file.
  PackageEntry GetSlideMediaEntry(std::size_t index, bool makeAbsolute) const;
  HRESULT ReadSlideFileBytes(std::size_t index, std::vector<std::uint8_t>& bytes) const;
  bool IsFlashSlide(std::size_t index) const;
  // The bytes of a catalog entry (startpos relative to the package base), deciphered on request.
  HRESULT LoadEntryBytes(const PackageEntry& catalogEntry, bool decrypt,
                         std::vector<std::uint8_t>& bytes) const;
  // The slide's picture or thumbnail; the lock pictures while it is locked.
  HRESULT GetSlideImage(std::size_t index, bool thumbnail, PictureBytes& picture) const;
  // The slide's branding image, or the project's when the slide has none of its own.
  HRESULT GetBrandingImage(std::size_t index, PictureBytes& picture, bool& projectBranding) const;

 protected:
  HRESULT OnMetadataLoaded(std::string_view document) override;

 private:
  const Slide* SlideAtOrNull(std::size_t index) const;
  HRESULT LoadNamedPicture(const std::string& name, bool decrypt, PictureBytes& picture) const;

  PresentationModel model_;
  std::int32_t hideLevel_ = 0;
};

}  // namespace velmorax
