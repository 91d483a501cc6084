#pragma once

#include <string>
#include <string_view>

namespace mw {

// The day document's template: the fields of string 4 in the framework's order, and the numbering of
// untitled days ("MenuDay1", "MenuDay2" …).
class CDocTemplate {
 public:
  // Fields separated by line breaks; missing ones are empty.
  explicit CDocTemplate(std::string_view templateString);
  // The template of string 4.
  static CDocTemplate DayTemplate();

  const std::string &WindowTitle() const { return windowTitle_; }  // empty: no override
  const std::string &DocName() const { return docName_; }          // "MenuDay"
  const std::string &FileNewName() const { return fileNewName_; }  // "MenuDay Document"
  const std::string &FilterName() const { return filterName_; }    // "Mealwright (*.ffa)"
  const std::string &FilterExt() const { return filterExt_; }      // ".ffa"
  const std::string &RegFileTypeId() const { return regTypeId_; }  // "MWFFA"
  const std::string &RegFileTypeName() const { return regTypeName_; }

  // The title of the next new document: the document name and the count of new documents so far.
  std::string NextUntitledTitle();
  int UntitledCount() const { return untitled_; }

  // Whether the name ends in the template's extension, without regard to case.
  bool HasFilterExt(std::string_view fileName) const;
  // The name with the extension appended when it has none at all.
  std::string WithDefaultExt(std::string_view fileName) const;

 private:
  std::string windowTitle_, docName_, fileNewName_, filterName_, filterExt_, regTypeId_, regTypeName_;
  int untitled_ = 0;
};

}  // namespace mw
