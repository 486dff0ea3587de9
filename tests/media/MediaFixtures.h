#pragma once
// Media files made by ffmpeg once per test program, and packages that carry them as slide media,
// written by the packer's library and opened as the player opens them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/MediaGraph.h"
#include "media/SlideMediaRequest.h"
#include "model/Presentation.h"
#include "tests/support/TempDir.h"
#include "tools/pack/Inspection.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax::test {

// The ffmpeg arguments (between the input options and the output name) of each test file.
inline const std::map<std::string, std::string>& MediaRecipes() {
  static const std::map<std::string, std::string> recipes = {
      // 1.5 s of moving video with sound, as Windows Media.
      {"clip.wmv", "-f lavfi -i testsrc=size=160x120:rate=25:duration=1.5 -f lavfi -i sine=frequency=440:duration=1.5 "
                   "-c:v wmv2 -b:v 300k -c:a wmav2 -b:a 64k"},
      {"tone.wma", "-f lavfi -i sine=frequency=440:duration=1.5 -c:a wmav2 -b:a 64k"},
      {"tone.mp3", "-f lavfi -i sine=frequency=440:duration=1.5 -c:a libmp3lame -b:a 64k"},
      {"tone.wav", "-f lavfi -i sine=frequency=440:duration=1.5 -c:a pcm_s16le"},
      {"clip.mp4", "-f lavfi -i testsrc=size=160x120:rate=25:duration=1.5 -c:v mpeg4 -movflags +faststart"},
      // A solid red picture for a second, for pixel checks.
      {"red.wmv", "-f lavfi -i color=c=red:size=160x120:rate=25:duration=1 -c:v wmv2 -b:v 200k"},
  };
  return recipes;
}

// The path of a generated media file (made on first use).
inline std::string MediaFile(const std::string& name) {
  static TempDir* dir = new TempDir();  // kept for the whole run
  const std::string path = dir->File(name);
  if (!std::filesystem::exists(path)) {
    const std::string command = "ffmpeg -nostdin -v error -y " + MediaRecipes().at(name) + " '" + path + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not make %s\n", name.c_str());
  }
  return path;
}

enum class Cipher { None, Base, Enhanced };

inline const char* CipherName(Cipher cipher) {
  switch (cipher) {
    case Cipher::None: return "plain";
    case Cipher::Base: return "base";
    case Cipher::Enhanced: return "enhanced";
  }
  return "?";
}

inline pack::SecuritySettings SecurityFor(Cipher cipher) {
  pack::SecuritySettings security;
  if (cipher == Cipher::None) return security;
  security.PassProtected = true;
  security.Password = "media-pass";
  security.DefaultPassword = "media-pass";
  security.EncryptMediaFiles = true;
  security.EnhancedEncryption = cipher == Cipher::Enhanced;
  return security;
}

// One catalog file per (name, bytes); one slide per file, in order, playing it as its media.
struct MediaEntryBytes {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
  const std::string text = ReadFile(path);
  return {text.begin(), text.end()};
}

// A package written and opened, and the graph request for each slide's media.
struct MediaPackage {
  std::string path;
  std::unique_ptr<Presentation> presentation;

  MediaGraphRequest Request(std::size_t slide, bool paced = false) const {
    MediaGraphRequest request = MediaRequestForEntry(*presentation, presentation->GetSlideMediaEntry(slide, true));
    request.paced = paced;
    return request;
  }
};

inline MediaPackage WriteMediaPackage(const TempDir& dir, const std::vector<MediaEntryBytes>& media, Cipher cipher,
                                      const std::string& extraSlideXml = "") {
  pack::PackageContents contents;
  contents.security = SecurityFor(cipher);
  std::string slides;
  for (const MediaEntryBytes& entry : media) {
    contents.files.push_back({entry.name, {}, {}, entry.bytes, cipher != Cipher::None});
    slides += "<Slide><Title>" + entry.name + "</Title><MediaFileName>" + entry.name + "</MediaFileName>" +
              extraSlideXml + "</Slide>";
  }
  contents.metadataDocument = "<METADATA><Slides>" + slides + "</Slides></METADATA>";
  MediaPackage package;
  package.path = dir.File(std::string("media-") + CipherName(cipher) + ".vmx");
  std::string error;
  if (!pack::WritePackageFile(contents, package.path, error)) std::fprintf(stderr, "%s\n", error.c_str());
  package.presentation = std::make_unique<Presentation>(package.path);
  pack::OpenWithPasswords(*package.presentation, {});
  return package;
}

}  // namespace velmorax::test
