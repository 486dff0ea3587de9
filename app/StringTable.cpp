/*
 * Holds the player's user-visible strings in a table keyed by IDS_ identifier, and fills the %1
 * placeholders some of them carry. Callers take LoadString's text and pass it to FormatString when
 * it has a placeholder.
 */
#include "app/StringTable.h"

#include <map>

namespace velmorax {

const std::string& LoadString(int id) {
  // Built once on the first call and kept for the program's life, so the returned references stay
  // valid.
  static const std::map<int, std::string> table = {
      {IDS_APP_TITLE, "Velmorax Player"},
      {IDS_HIDE_LEVEL_CAPTION, "Hide Level Password Protected"},
      {IDS_HIDE_LEVEL_MESSAGE,
       "This presentation comprises of several levels.  You must enter a password corresponding to "
       "your desired level in the box below."},
      {IDS_LOAD_FAILED, "Failed to load the presentation '%1'."},
      {IDS_NO_EMBEDDED, "No embeded presentation was found."},
      {IDS_PRESENTATION_INFO, "Presentation Information"},
      {IDS_MEDIA_FAILED, "The media assoicated with this slide failed to render.\n%1."},
      {IDS_MEDIA_ERROR, "Media Error"},
      {IDS_AUTO_RESUME_CAPTION, "Presentation Auto Resume"},
      {IDS_AUTO_RESUME_NAME, "Before viewing this presentation you must enter your name."},
      {IDS_NEED_USER_NAME, "You must enter a username in order to view this presentation."},
      {IDS_RESUME_QUESTION, "Would you like to resume your previous session?"},
      {IDS_RESTART_QUESTION, "Would you like to restart your session?"},
      {IDS_RESUME_LATER_QUESTION, "Would you like to resume this session later?"},
      {IDS_NO_SLIDES, "Either your hide level password is incorrect,\nor there are no slides to view."},
      {IDS_PRESENTATION_PASSWORD_MESSAGE,
       "This presentation is password protected.  In order to view the presentation you must enter "
       "the correct password below."},
      {IDS_PRESENTATION_PASSWORD_CAPTION, "Presentation Password Protected"},
      {IDS_SLIDE_PASSWORD_MESSAGE,
       "This slide is password protected.  In order to view it you must enter the correct password "
       "below."},
      {IDS_SLIDE_PASSWORD_CAPTION, "Slide Password Protected"},
      {IDS_SLIDE_NOTES, "Slide Notes"},
      {IDS_INCORRECT_PASSWORD, "Incorrect password."},
      {IDS_INIT_FAILED, "The player failed to initialise."},
      {IDS_LINK_QUESTION,
       "The presentation is trying to connect to the site:\n'%1'\nIf you trust this site click "
       "'Yes', otherwise click 'No'."},
      {IDS_LINK_CAPTION, "Slide URL Reference"},
      {IDS_FIND_CAPTION, "Find Slide"},
  };
  // An unknown id returns this shared empty string rather than failing.
  static const std::string empty;
  const auto found = table.find(id);
  return found == table.end() ? empty : found->second;
}

std::string FormatString(std::string text, const std::string& value) {
  // The search resumes after the inserted value, so a %1 inside the value is never expanded again.
  // For example, "Failed to load the presentation '%1'." with "a.pkg" gives "Failed to load the
  // presentation 'a.pkg'."
  for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + value.size())) {
    text.replace(at, 2, value);
  }
  // Text without %1 comes back unchanged.
  return text;
}

}  // namespace velmorax
