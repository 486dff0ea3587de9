#pragma once
// The player's string table: every text it shows, by the ids the design gives them.
#include <string>

namespace velmorax {

enum StringId : int {
  IDS_APP_TITLE = 128,                 // "Velmorax Player"
  IDS_HIDE_LEVEL_CAPTION = 131,
  IDS_HIDE_LEVEL_MESSAGE = 132,
  IDS_LOAD_FAILED = 134,               // with %1, the package path
  IDS_NO_EMBEDDED = 136,
  IDS_PRESENTATION_INFO = 137,
  IDS_MEDIA_FAILED = 148,              // with %1, the media error text
  IDS_MEDIA_ERROR = 149,
  IDS_AUTO_RESUME_CAPTION = 151,
  IDS_AUTO_RESUME_NAME = 152,
  IDS_NEED_USER_NAME = 153,
  IDS_RESUME_QUESTION = 154,
  IDS_RESTART_QUESTION = 155,
  IDS_RESUME_LATER_QUESTION = 156,
  IDS_NO_SLIDES = 157,
  IDS_PRESENTATION_PASSWORD_MESSAGE = 261,
  IDS_PRESENTATION_PASSWORD_CAPTION = 262,
  IDS_SLIDE_PASSWORD_MESSAGE = 263,
  IDS_SLIDE_PASSWORD_CAPTION = 264,
  IDS_SLIDE_NOTES = 265,
  IDS_INCORRECT_PASSWORD = 267,
  IDS_INIT_FAILED = 269,
  IDS_LINK_QUESTION = 270,             // with %1, the address
  IDS_LINK_CAPTION = 271,
  IDS_FIND_CAPTION = 272,
};

// The text of a string id (empty for an unknown id).
const std::string& LoadString(int id);

// Replaces every "%1" in `text` by `value`.
std::string FormatString(std::string text, const std::string& value);

}  // namespace velmorax
