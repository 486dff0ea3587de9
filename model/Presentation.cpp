/*
 * Answers the player's questions about a presentation, using the model that OnMetadataLoaded
 * fills. It finds which hide level a password opens, whether a slide still needs its password, and
 * which package entry or bytes belong to a slide's picture, thumbnail, branding or media. Catalog
 * entries are looked up by name and hold offsets relative to the package base, which is added
 * before any read. The security header decides, for each kind of picture, whether its bytes are
 * deciphered.
 */
#include "model/Presentation.h"

#include <algorithm>

#include "model/MetadataReader.h"
#include "package/AnsiText.h"
#include "package/Crc32.h"

namespace velmorax {

HRESULT Presentation::OnMetadataLoaded(std::string_view document) {
  return ReadMetadataDocument(document, model_);
}

std::int32_t Presentation::LevelForDigest(std::string_view digest) const {
  std::int32_t level = 0;
  for (const HideLevel& record : model_.hideLevels) {
    // When several records match, the highest level wins: matches at levels 1 and 3 give 3, and no
    // match gives 0.
    if (record.Password == digest) level = std::max(level, record.Level);
  }
  return level;
}

std::int32_t Presentation::ChooseHideLevel(const AskPassword& ask) {
  hideLevel_ = 0;
  // A presentation without hide levels never asks for a password.
  if (model_.hideLevels.empty()) return hideLevel_;
  // A prompt that returns no text leaves level 0. Typed text is converted to ANSI, and its CRC-32
  // text is compared with the stored digests.
  if (const std::optional<std::string> typed = ask()) {
    hideLevel_ = LevelForDigest(Crc32Text(Utf8ToAnsi(*typed)));
  }
  return hideLevel_;
}

void Presentation::RemoveSlidesAboveLevel(std::int32_t level) {
  // Keeps slides whose HideLevel is at most the given level: with level 1, slides at 0 and 1 stay
  // and those at 2 or above go, which moves later slides to lower indices.
  std::erase_if(model_.slides, [level](const Slide& slide) { return slide.HideLevel > level; });
}

bool Presentation::SlideNeedsPassword(std::size_t index) const {
  const Slide* slide = SlideAtOrNull(index);
  return slide && slide->PassProtected && slide->locked;
}

bool Presentation::CheckSlidePassword(std::size_t index, std::string_view typed) {
  // Slides that are not protected, already unlocked or out of range pass without a comparison.
  if (!SlideNeedsPassword(index)) return true;
  Slide& slide = model_.slides[index];
  // The typed text must match exactly, case included; once it does, the slide is unlocked and
  // later calls return true at once.
  if (typed != slide.Password) return false;
  slide.locked = false;
  return true;
}

const Slide* Presentation::SlideAtOrNull(std::size_t index) const {
  return index < model_.slides.size() ? &model_.slides[index] : nullptr;
}

PackageEntry Presentation::GetSlideMediaEntry(std::size_t index, bool makeAbsolute) const {
  const Slide* slide = SlideAtOrNull(index);
  if (!slide || slide->MediaFileName.empty()) return PackageEntry{};
  PackageEntry entry = FindEntry(Catalog(), slide->MediaFileName);
  // startpos is a double, so the package base is converted before it is added.
  if (makeAbsolute && entry.Exists()) entry.startpos += static_cast<double>(PackageBase());
  return entry;
}

HRESULT Presentation::ReadSlideFileBytes(std::size_t index, std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  const Slide* slide = SlideAtOrNull(index);
  if (!slide) return E_FAIL;
  return LoadEntryBytes(FindEntry(Catalog(), slide->FileName), Security().EncryptSlideImages, bytes);
}

bool Presentation::IsFlashSlide(std::size_t index) const {
  const Slide* slide = SlideAtOrNull(index);
  return slide && FindEntry(Catalog(), slide->FileName).type == ".swf";
}

HRESULT Presentation::LoadEntryBytes(const PackageEntry& catalogEntry, bool decrypt,
                                     std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  if (!catalogEntry.Exists()) return E_FAIL;
  PackageEntry absolute = catalogEntry;
  absolute.startpos += static_cast<double>(PackageBase());
  return ReadEntryBytes(absolute, decrypt, bytes);
}

HRESULT Presentation::LoadNamedPicture(const std::string& name, bool decrypt,
                                       PictureBytes& picture) const {
  std::vector<std::uint8_t> bytes;
  if (Failed(LoadEntryBytes(FindEntry(Catalog(), name), decrypt, bytes))) return E_FAIL;
  picture = std::move(bytes);
  return S_OK;
}

HRESULT Presentation::GetSlideImage(std::size_t index, bool thumbnail, PictureBytes& picture) const {
  picture.reset();
  const Slide* slide = SlideAtOrNull(index);
  if (!slide) return E_FAIL;
  std::string name;
  if (slide->locked) {
    // A locked slide shows the lock pictures instead of its own, still deciphered according to the
    // thumbnail or slide setting.
    name = thumbnail ? kLockThumbEntry : kLockFullEntry;
  } else if (slide->FileName.empty()) {
    return S_OK;  // a slide without a picture has no thumbnail either
  } else {
    name = thumbnail ? slide->ThumbnailFileName : slide->FileName;
  }
  const SecurityHeader& header = Security();
  return LoadNamedPicture(name, thumbnail ? header.EncryptThumbnailImages : header.EncryptSlideImages,
                          picture);
}

HRESULT Presentation::GetBrandingImage(std::size_t index, PictureBytes& picture,
                                       bool& projectBranding) const {
  picture.reset();
  projectBranding = false;
  const Slide* slide = SlideAtOrNull(index);
  if (!slide) return E_FAIL;
  std::string name = slide->BrandingFileName;
  if (name.empty()) {
    name = model_.project.BrandingFileName;
    projectBranding = !name.empty();
  } else if (slide->locked) {
    name = kLockThumbEntry;
  }
  if (name.empty()) return S_OK;
  return LoadNamedPicture(name, Security().EncryptBrandingImages, picture);
}

}  // namespace velmorax
