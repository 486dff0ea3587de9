#pragma once
// A PlayerUi that answers from a script and records every call, for tests of code that talks to
// the viewer.
//
// Answers: each kind of question has its own queue, consumed front first.
//   ui.Yes(); ui.No();                      AskYesNo
//   ui.Type("secret"); ui.CancelPassword(); AskPassword
//   ui.Name("Ann"); ui.CancelName();        AskViewerName
//   ui.Find({"text", false, true}); ui.CancelFind();  AskFind
// A question whose queue is empty is answered No / cancelled, counted in Unscripted(), and, while
// `failWhenUnscripted` is set (the default), reported as a test failure: a test that does not
// expect a question should not have to say so twice.
//
// Log: Calls() holds every call in order, questions and notifications alike, with what the
// viewer would have seen (caption, text, icon, topmost, ...). Count(kind) and Of(kind) filter it.
// `onCall` runs for each call before it is answered, for tests that act while a dialog is up.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayerUi.h"
#include "model/Presentation.h"

namespace velmorax::test {

class ScriptedPlayerUi : public PlayerUi {
 public:
  enum class Kind {
    Message,           // ShowMessage
    YesNo,             // AskYesNo
    Password,          // AskPassword
    ViewerName,        // AskViewerName
    Find,              // AskFind
    PresentationInfo,  // ShowPresentationInfo
    SlideNotes,        // ShowSlideNotes
    OpenUrl,           // OpenUrl
  };

  // One call as the viewer would have met it. Fields a call kind does not have stay default.
  struct Call {
    Kind kind = Kind::Message;
    std::string caption;     // Message, YesNo, Password, Find
    std::string text;        // Message/YesNo text, Password/ViewerName message, notes, url,
                             // the presentation's title for PresentationInfo
    std::string prefilled;   // ViewerName
    Icon icon = Icon::Information;  // Message, YesNo
    bool topmost = false;           // Password, PresentationInfo, SlideNotes
    bool ownedByFrame = false;      // Message
  };

  // --- the script --------------------------------------------------------------------------
  ScriptedPlayerUi& Yes() { return Answer(true); }
  ScriptedPlayerUi& No() { return Answer(false); }
  ScriptedPlayerUi& Answer(bool yes) {
    yesNo_.push_back(yes);
    return *this;
  }
  ScriptedPlayerUi& Type(std::string password) {
    passwords_.emplace_back(std::move(password));
    return *this;
  }
  ScriptedPlayerUi& CancelPassword() {
    passwords_.emplace_back(std::nullopt);
    return *this;
  }
  ScriptedPlayerUi& Name(std::string name) {
    names_.emplace_back(std::move(name));
    return *this;
  }
  ScriptedPlayerUi& CancelName() {
    names_.emplace_back(std::nullopt);
    return *this;
  }
  ScriptedPlayerUi& Find(FindQuery query) {
    finds_.emplace_back(std::move(query));
    return *this;
  }
  ScriptedPlayerUi& CancelFind() {
    finds_.emplace_back(std::nullopt);
    return *this;
  }

  bool failWhenUnscripted = true;
  std::function<void(const Call&)> onCall;

  // --- the log -----------------------------------------------------------------------------
  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> Of(Kind kind) const {
    std::vector<Call> found;
    for (const Call& call : calls_) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }
  std::size_t Count(Kind kind) const { return Of(kind).size(); }
  // Questions asked after their queue ran dry.
  std::size_t Unscripted() const { return unscripted_; }
  // Answers scripted but never asked for, over all queues.
  std::size_t Unused() const {
    return yesNo_.size() + passwords_.size() + names_.size() + finds_.size();
  }
  void ClearLog() { calls_.clear(); }

  // --- PlayerUi ----------------------------------------------------------------------------
  void ShowMessage(const std::string& caption, const std::string& text, Icon icon,
                   bool ownedByFrame) override {
    Call call = MakeCall(Kind::Message, caption, text);
    call.icon = icon;
    call.ownedByFrame = ownedByFrame;
    Record(call);
  }

  bool AskYesNo(const std::string& caption, const std::string& text, Icon icon) override {
    Call call = MakeCall(Kind::YesNo, caption, text);
    call.icon = icon;
    Record(call);
    return Next(yesNo_, false, "AskYesNo", text);
  }

  std::optional<std::string> AskPassword(const PasswordRequest& request) override {
    Call call = MakeCall(Kind::Password, request.caption, request.message);
    call.topmost = request.topmost;
    Record(call);
    return Next(passwords_, std::optional<std::string>(), "AskPassword", request.caption);
  }

  std::optional<std::string> AskViewerName(const std::string& message,
                                           const std::string& prefilled) override {
    Call call = MakeCall(Kind::ViewerName, {}, message);
    call.prefilled = prefilled;
    Record(call);
    return Next(names_, std::optional<std::string>(), "AskViewerName", message);
  }

  std::optional<FindQuery> AskFind(const std::string& caption) override {
    Record(MakeCall(Kind::Find, caption, {}));
    return Next(finds_, std::optional<FindQuery>(), "AskFind", caption);
  }

  void ShowPresentationInfo(const Presentation& presentation, bool topmost) override {
    Call call = MakeCall(Kind::PresentationInfo, {}, presentation.GetProject().Title);
    call.topmost = topmost;
    Record(call);
  }

  void ShowSlideNotes(const std::string& rtf, bool topmost) override {
    Call call = MakeCall(Kind::SlideNotes, {}, rtf);
    call.topmost = topmost;
    Record(call);
  }

  void OpenUrl(const std::string& url) override { Record(MakeCall(Kind::OpenUrl, {}, url)); }

 private:
  static Call MakeCall(Kind kind, const std::string& caption, const std::string& text) {
    Call call;
    call.kind = kind;
    call.caption = caption;
    call.text = text;
    return call;
  }

  void Record(const Call& call) {
    calls_.push_back(call);
    if (onCall) onCall(call);
  }

  template <typename T>
  T Next(std::deque<T>& queue, T whenEmpty, const char* what, const std::string& about) {
    if (queue.empty()) {
      ++unscripted_;
      if (failWhenUnscripted) ADD_FAILURE() << what << " without a scripted answer: " << about;
      return whenEmpty;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }

  std::deque<bool> yesNo_;
  std::deque<std::optional<std::string>> passwords_;
  std::deque<std::optional<std::string>> names_;
  std::deque<std::optional<FindQuery>> finds_;
  std::vector<Call> calls_;
  std::size_t unscripted_ = 0;
};

}  // namespace velmorax::test
