/*
 * Turns the METADATA XML text into a PresentationModel. ReadMetadataDocument parses the text,
 * takes the first Project, Company, Author and PlayerConfiguration node under METADATA and every
 * HideLevel and Slide node, and hands each node to a reader. Each reader copies named child
 * elements into a record's fields through the shared ReadText, ReadBool and ReadLong helpers.
 * Sizes, link addresses and notes get their own conversions, defined at the end.
 */
#include "model/MetadataReader.h"

#include <pugixml.hpp>

#include "package/AnsiText.h"
#include "package/Base64.h"
#include "package/XmlValues.h"

namespace velmorax {
namespace {

// Lowers only A to Z and leaves every other byte, including those above 127, as it was.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void ReadSize(const pugi::xml_node& parent, const char* name, SizeValue& field) {
  // An absent element leaves the field with the value it already held.
  if (const auto value = ElementValue(parent, name)) field = ParseSizeValue(*value);
}

void ReadAddress(const pugi::xml_node& parent, const char* name, std::string& field) {
  // A present but unusable address, such as one whose scheme is not http, https or ftp, empties
  // the field.
  if (const auto value = ElementValue(parent, name)) field = NormaliseAddress(*value);
}

void ReadProject(const pugi::xml_node& node, Project& project) {
  ReadText(node, "Title", project.Title);
  ReadText(node, "Version", project.Version);
  ReadText(node, "URL", project.URL);
  ReadText(node, "PresentationGUID", project.PresentationGUID);
  ReadText(node, "BrandingFileName", project.BrandingFileName);
  ReadBool(node, "ChangeBrandingBackColour", project.ChangeBrandingBackColour);
  ReadLong(node, "BrandingBackColour", project.BrandingBackColour);
  ReadText(node, "BrandingURL", project.BrandingURL);
  ReadLong(node, "BrandingSizeMode", project.BrandingSizeMode);
}

void ReadCompany(const pugi::xml_node& node, Company& company) {
  ReadText(node, "Name", company.Name);
  ReadText(node, "Email", company.Email);
  ReadText(node, "URL", company.URL);
  ReadText(node, "Tel", company.Tel);
}

void ReadAuthor(const pugi::xml_node& node, Author& author) {
  ReadText(node, "Name", author.Name);
  ReadText(node, "Email", author.Email);
  ReadText(node, "Bio", author.Bio);
}

// A size that applies only when its switch is on; a switch without its size turns off.
void ReadSwitchedSize(const pugi::xml_node& node, const char* switchName, const char* sizeName,
                      bool& enabled, SizeValue& size) {
  ReadBool(node, switchName, enabled);
  // While the switch is off, the size element is not read and the size keeps its earlier value.
  if (!enabled) return;
  const auto value = ElementValue(node, sizeName);
  if (value) {
    size = ParseSizeValue(*value);
  } else {
    // A switch that is on without its size element is turned off, so the record never claims a
    // size it lacks.
    enabled = false;
  }
}

void ReadPlayerConfiguration(const pugi::xml_node& node, PlayerConfiguration& config) {
  ReadSwitchedSize(node, "SetInitialSize", "InitialSize", config.SetInitialSize, config.InitialSize);
  ReadLong(node, "InitialSizeMode", config.InitialSizeMode);
  ReadSwitchedSize(node, "SetMinimumSize", "MinimumSize", config.SetMinimumSize, config.MinimumSize);
  ReadSwitchedSize(node, "SetMaximumSize", "MaximumSize", config.SetMaximumSize, config.MaximumSize);
  ReadBool(node, "MuteDefault", config.MuteDefault);
  ReadLong(node, "VolumeDefault", config.VolumeDefault);
  // Set before reading, so a document without a ThumbSize element gets 300 by 225.
  config.ThumbSize = SizeValue{300, 225};
  ReadSize(node, "ThumbSize", config.ThumbSize);
  ReadText(node, "StartMode", config.StartMode);
  // Stored in ASCII lower case: an element reading "Full" is kept as "full".
  if (!config.StartMode.empty()) config.StartMode = AsciiLower(config.StartMode);
  ReadBool(node, "PlaylistVisible", config.PlaylistVisible);
  ReadBool(node, "AllowModeSwitching", config.AllowModeSwitching);
  ReadBool(node, "ShowControlsAtFullscreen", config.ShowControlsAtFullscreen);
  ReadBool(node, "AutoPlay", config.AutoPlay);
  ReadLong(node, "Completion", config.Completion);
  ReadBool(node, "AllowResize", config.AllowResize);
  ReadBool(node, "AllowAutoResume", config.AllowAutoResume);
  ReadBool(node, "AllowMultiUserSupport", config.AllowMultiUserSupport);
  ReadBool(node, "AllowNavigation", config.AllowNavigation);
  ReadBool(node, "CanAdvance", config.CanAdvance);
  ReadBool(node, "CanGoBack", config.CanGoBack);
  ReadBool(node, "AllowKeyboardNavigation", config.AllowKeyboardNavigation);
  ReadBool(node, "ShowMediaControls", config.ShowMediaControls);
}

Slide ReadSlide(const pugi::xml_node& node) {
  Slide slide;
  ReadText(node, "Title", slide.Title);
  ReadLong(node, "Duration", slide.Duration);
  ReadBool(node, "ForceDuration", slide.ForceDuration);
  ReadBool(node, "AllowAdvance", slide.AllowAdvance);
  ReadLong(node, "SizeMode", slide.SizeMode);
  ReadBool(node, "ChangeBackColour", slide.ChangeBackColour);
  ReadLong(node, "BackColour", slide.BackColour);
  ReadText(node, "FileName", slide.FileName);
  ReadText(node, "ThumbnailFileName", slide.ThumbnailFileName);
  ReadText(node, "MediaFileName", slide.MediaFileName);
  ReadLong(node, "MediaPlacement", slide.MediaPlacement);
  ReadBool(node, "RetainPreviousMedia", slide.RetainPreviousMedia);
  ReadBool(node, "FailOnError", slide.FailOnError);
  ReadBool(node, "UseCustomErrorMessage", slide.UseCustomErrorMessage);
  ReadText(node, "CustomErrorMessage", slide.CustomErrorMessage);
  ReadBool(node, "PassProtected", slide.PassProtected);
  ReadText(node, "Password", slide.Password);
  ReadLong(node, "PassRetries", slide.PassRetries);
  ReadLong(node, "HideLevel", slide.HideLevel);
  ReadText(node, "BrandingFileName", slide.BrandingFileName);
  ReadBool(node, "ChangeBrandingBackColour", slide.ChangeBrandingBackColour);
  ReadLong(node, "BrandingBackColour", slide.BrandingBackColour);
  ReadAddress(node, "BrandingURL", slide.BrandingURL);
  ReadLong(node, "BrandingSizeMode", slide.BrandingSizeMode);
  if (const auto notes = ElementValue(node, "Notes")) slide.Notes = DecodeNotes(*notes);
  ReadAddress(node, "URL", slide.URL);
  ReadLong(node, "Position", slide.Position);
  ReadText(node, "KeyWords", slide.KeyWords);
  // Every protected slide starts locked; CheckSlidePassword unlocks it when the stored password is
  // typed.
  slide.locked = slide.PassProtected;
  return slide;
}

HideLevel ReadHideLevel(const pugi::xml_node& node) {
  HideLevel level;
  ReadLong(node, "Level", level.Level);
  ReadText(node, "Password", level.Password);
  return level;
}

}  // namespace

SizeValue ParseSizeValue(std::string_view text) {
  SizeValue size;
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    // Without a comma, "480" gives a height of 480 and leaves the width at its default.
    size.cy = ParseLong(text);
    return size;
  }
  std::string height;
  // Every comma after the first is dropped, so "640,4,80" reads as width 640 and height 480.
  for (char c : text.substr(comma + 1)) {
    if (c != ',') height.push_back(c);
  }
  size.cx = ParseLong(text.substr(0, comma));
  size.cy = ParseLong(height);
  return size;
}

std::string NormaliseAddress(std::string_view text) {
  if (text.empty()) return {};
  std::string address(text);
  if (address.find("//") == std::string::npos) address = "http://" + address;
  const std::string scheme = AsciiLower(address.substr(0, address.find("//")));
  if (scheme == "http:" || scheme == "https:" || scheme == "ftp:") return address;
  return {};
}

std::string DecodeNotes(std::string_view base64Text) {
  if (base64Text.empty()) return {};
  const std::vector<std::uint8_t> bytes = Base64Decode(base64Text);
  // The decoded bytes are taken as Windows-1252 text and converted to UTF-8.
  return AnsiToUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

HRESULT ReadMetadataDocument(std::string_view documentText, PresentationModel& model) {
  pugi::xml_document document;
  if (!LoadXmlDocument(document, documentText)) return E_FAIL;
  // Everything is read into a separate model, so a failure leaves the caller's model exactly as it
  // was.
  PresentationModel read;
  try {
    // select_node takes only the first match in document order; further Project elements are
    // ignored.
    if (const auto node = document.select_node("//METADATA/Project")) ReadProject(node.node(), read.project);
    if (const auto node = document.select_node("//METADATA/Company")) ReadCompany(node.node(), read.company);
    if (const auto node = document.select_node("//METADATA/Author")) ReadAuthor(node.node(), read.author);
    if (const auto node = document.select_node("//METADATA/PlayerConfiguration")) {
      ReadPlayerConfiguration(node.node(), read.configuration);
    }
    // The leading "//" matches at any depth, and hide levels and slides are collected in document
    // order.
    for (const pugi::xpath_node& node : document.select_nodes("//HideLevels/HideLevel")) {
      read.hideLevels.push_back(ReadHideLevel(node.node()));
    }
    for (const pugi::xpath_node& node : document.select_nodes("//Slides/Slide")) {
      read.slides.push_back(ReadSlide(node.node()));
    }
  } catch (const std::exception&) {
    return E_FAIL;  // the document was too large to select from
  }
  model = std::move(read);
  return S_OK;
}

}  // namespace velmorax
