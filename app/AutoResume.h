#pragma once
// Auto-resume: a presentation that allows it remembers, per viewer, the slide the viewer left
// at, in a small XML file in the temporary folder:
//   <VelmoraxAutoResumeData><CurrentIndex>4</CurrentIndex></VelmoraxAutoResumeData>
// named <viewer>.<presentation GUID>.ard and stored in Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmorax {

class PlayerUi;
class Presentation;

struct AutoResumeData {
  bool hasData = false;   // a saved session was read
  int currentIndex = 0;   // the saved slide index, as stored (see ResumeIndexFor)
  std::string filePath;   // the viewer's resume file; empty while auto-resume is off
};

// Where the resume file goes and whose it is.
struct AutoResumeEnvironment {
  std::string userName;    // offered as the viewer name
  std::string tempFolder;  // ends with a separator
};

// The login name (password database, else $USER) and QDir::tempPath() with a final "/".
AutoResumeEnvironment SystemAutoResumeEnvironment();

// Text that is safe as (part of) a file name: path separators and control characters become
// '_', every ".." becomes "_", and empty text becomes "_".
std::string SafeFileName(std::string_view name);

// temp folder + viewer name + "." + the first 36 characters of the GUID + ".ard", with both
// names made safe.
std::string AutoResumeFilePath(const std::string& tempFolder, const std::string& viewerName,
                               const std::string& presentationGuid);

// The file's document for a slide index.
std::string AutoResumeDocument(int currentIndex);

// Reads data.filePath. False when the file cannot be read or does not parse. A document whose
// root is not VelmoraxAutoResumeData reads successfully but leaves hasData false; with that root,
// hasData is set and currentIndex taken from CurrentIndex when it has text.
bool ReadAutoResumeFile(AutoResumeData& data);

// At start-up, after the presentation is loaded. Does nothing and returns true when the
// presentation does not allow auto-resume. Otherwise settles the viewer name (asked for when
// the presentation supports several viewers; false when that is cancelled), sets data.filePath
// and, when a saved session exists, asks whether to resume it: resuming reads it (false when
// that fails); declining offers to restart, which deletes the saved session (true) or ends the
// run (false).
bool PromptAutoResume(const Presentation& presentation, PlayerUi& ui, AutoResumeData& data,
                      const AutoResumeEnvironment& environment = SystemAutoResumeEnvironment());

// The slide to start at: the saved index when it names a slide, otherwise the first slide.
int ResumeIndexFor(const AutoResumeData& data, std::size_t slideCount);

// When the player closes: asks whether to resume later and, if so, saves `currentIndex` to the
// viewer's file, replacing it whole. Does nothing when auto-resume is off or PromptAutoResume
// has not set a file; a failed save is not reported.
void SaveAutoResume(const Presentation& presentation, PlayerUi& ui, AutoResumeData& data,
                    int currentIndex);

}  // namespace velmorax
