/*
 * Builds, reads and writes the per-viewer resume file. PromptAutoResume derives the path from the
 * viewer name and the presentation GUID, offers to resume or restart when that file exists, and
 * reads it through ReadAutoResumeFile. SaveAutoResume later writes a fresh document through
 * ReplaceFile. The path is kept in the shared AutoResumeData, so SaveAutoResume does nothing
 * unless PromptAutoResume has set it first. Text is converted between the file's ANSI encoding and
 * UTF-8 at both ends, and the names used in the path pass through ReplaceUnsafe.
 */
#include "app/AutoResume.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/PlayerUi.h"
#include "app/StringTable.h"
#include "model/Presentation.h"
#include "package/AnsiText.h"
#include "package/XmlValues.h"

namespace velmorax {
namespace {

// The GUID is cut to this many characters before it goes into the file name.
constexpr std::size_t kGuidCharacters = 36;


// Separators and control characters (C0, DEL and the UTF-8 encoded C1 range) become '_', then
// each ".." becomes "_". The replacement holds no dot, so no new ".." can appear.
std::string ReplaceUnsafe(std::string_view name) {
  std::string replaced;
  replaced.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F) {
      replaced.push_back('_');
    } else if (byte == 0xC2 && i + 1 < name.size() &&
               static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
      // A C1 character is the two bytes 0xC2 followed by 0x80 to 0x9F; both become one '_' and the
      // loop skips the second byte.
      replaced.push_back('_');
      ++i;
    } else {
      replaced.push_back(name[i]);
    }
  }
  std::string safe;
  safe.reserve(replaced.size());
  // Example: "a...b" gives "a_.b". The first two dots become '_' and the third is copied as it is.
  for (std::size_t i = 0; i < replaced.size(); ++i) {
    if (replaced[i] == '.' && i + 1 < replaced.size() && replaced[i + 1] == '.') {
      safe.push_back('_');
      ++i;
    } else {
      safe.push_back(replaced[i]);
    }
  }
  return safe;
}

std::string LoginName() {
  // The password database entry for the effective user comes first. $USER is used only when there
  // is no such entry, and empty text when neither exists.
  if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name) return entry->pw_name;
  if (const char* user = ::getenv("USER")) return user;
  return {};
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reaching the end of the file sets eof and fail but not bad, so only a real read error is
  // rejected here.
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      // A write interrupted by a signal is retried, and any other error fails the whole write. A
      // partial write advances `written`, and the loop sends the rest.
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes to a fresh file beside `path` and renames it over `path`, so the file is either the
// old one or the complete new one.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".XXXXXX";
  // mkstemp replaces the six Xs in place and creates the file exclusively, so the template must be
  // a writable buffer.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  // fsync and close still run after a failed write, so the descriptor is closed on every path;
  // `ok` stays false if any step failed.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

AutoResumeEnvironment SystemAutoResumeEnvironment() {
  // QDir::tempPath has no trailing separator, so one is added for AutoResumeFilePath to append to.
  return {LoginName(), QDir::tempPath().toStdString() + "/"};
}

std::string SafeFileName(std::string_view name) {
  std::string safe = ReplaceUnsafe(name);
  // '_' keeps the viewer part of the file name from being empty when nothing of the name is left.
  if (safe.empty()) safe = "_";
  return safe;
}

// Example: viewer "a/b" and GUID "g" give tempFolder + "a_b.g.ard".
std::string AutoResumeFilePath(const std::string& tempFolder, const std::string& viewerName,
                               const std::string& presentationGuid) {
  // The GUID comes from the package, so it is kept inside the folder as well.
  return tempFolder + SafeFileName(viewerName) + "." +
         ReplaceUnsafe(FirstCharacters(presentationGuid, kGuidCharacters)) + ".ard";
}

std::string AutoResumeDocument(int currentIndex) {
  return "<VelmoraxAutoResumeData><CurrentIndex>" + std::to_string(currentIndex) +
         "</CurrentIndex></VelmoraxAutoResumeData>";
}

bool ReadAutoResumeFile(AutoResumeData& data) {
  const std::optional<std::string> bytes = ReadWholeFile(data.filePath);
  if (!bytes) return false;
  pugi::xml_document document;
  // The bytes are converted from ANSI to UTF-8 before parsing, the reverse of the conversion
  // SaveAutoResume applies when writing.
  if (!LoadXmlDocument(document, AnsiToUtf8(*bytes))) return false;
  pugi::xml_node root;
  try {
    // select_node can throw on an XPath error, which counts as a failed read here. The "//" query
    // matches the first such element at any depth.
    root = document.select_node("//VelmoraxAutoResumeData").node();
  } catch (const std::exception&) {
    return false;
  }
  if (!root) return true;  // a well-formed file without our data: nothing to resume
  if (const std::optional<std::string> index = ElementValue(root, "CurrentIndex")) {
    // The parsed value is stored without a range check; ResumeIndexFor applies the range check
    // later.
    data.currentIndex = ParseLong(*index);
  }
  data.hasData = true;
  return true;
}

bool PromptAutoResume(const Presentation& presentation, PlayerUi& ui, AutoResumeData& data,
                      const AutoResumeEnvironment& environment) {
  const PlayerConfiguration& configuration = presentation.GetPlayerConfiguration();
  // Start-up goes on and data.filePath stays empty, which SaveAutoResume treats as auto-resume
  // being off.
  if (!configuration.AllowAutoResume) return true;

  std::string viewer = environment.userName;
  if (configuration.AllowMultiUserSupport) {
    const std::optional<std::string> entered =
        ui.AskViewerName(LoadString(IDS_AUTO_RESUME_NAME), environment.userName);
    // Cancelling the name dialog makes start-up stop.
    if (!entered) return false;
    viewer = *entered;
  }
  data.filePath = AutoResumeFilePath(environment.tempFolder, viewer,
                                     presentation.GetProject().PresentationGUID);

  std::error_code error;
  // An error from exists counts as no file, so start-up continues without asking.
  if (!std::filesystem::exists(data.filePath, error)) return true;

  const std::string& caption = LoadString(IDS_AUTO_RESUME_CAPTION);
  if (ui.AskYesNo(caption, LoadString(IDS_RESUME_QUESTION), PlayerUi::Icon::Question)) {
    return ReadAutoResumeFile(data);
  }
  if (!ui.AskYesNo(caption, LoadString(IDS_RESTART_QUESTION), PlayerUi::Icon::Question)) {
    return false;
  }
  // The removal error is ignored. A file that is still there is offered again the next time
  // PromptAutoResume runs.
  std::filesystem::remove(data.filePath, error);
  return true;
}

int ResumeIndexFor(const AutoResumeData& data, std::size_t slideCount) {
  // Example with 5 slides: a saved index of 7 gives 0, and a saved index of 4 gives 4.
  if (!data.hasData || data.currentIndex < 0 ||
      static_cast<std::size_t>(data.currentIndex) >= slideCount) {
    return 0;
  }
  return data.currentIndex;
}

void SaveAutoResume(const Presentation& presentation, PlayerUi& ui, AutoResumeData& data,
                    int currentIndex) {
  if (!presentation.GetPlayerConfiguration().AllowAutoResume || data.filePath.empty()) return;
  if (!ui.AskYesNo(LoadString(IDS_AUTO_RESUME_CAPTION), LoadString(IDS_RESUME_LATER_QUESTION),
                   PlayerUi::Icon::Question)) {
    return;
  }
  // Only a successful write updates `data`, so it keeps matching what is on disk.
  if (ReplaceFile(data.filePath, Utf8ToAnsi(AutoResumeDocument(currentIndex)))) {
    data.currentIndex = currentIndex;
    data.hasData = true;
  }
}

}  // namespace velmorax
