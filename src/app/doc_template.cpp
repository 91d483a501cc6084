/*
 * Splits a line-separated resource string into the fields that describe the day document, and uses
 * them to number untitled days and to test or complete file names. The numbering lives in the
 * object, so titles stay distinct only while the same instance is used.
 */
#include "app/doc_template.h"

#include <cctype>

#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {

namespace {}

CDocTemplate::CDocTemplate(std::string_view s) {
  // The order of this array is the order of the fields in the string.
  std::string *fields[] = {&windowTitle_, &docName_,   &fileNewName_, &filterName_,
                           &filterExt_,   &regTypeId_, &regTypeName_};
  for (std::string *field : fields) {
    std::size_t nl = s.find('\n');
    *field = std::string(s.substr(0, nl));
    // Without another line break the string is used up and the remaining fields stay empty. Text
    // after the seventh field is ignored.
    if (nl == std::string_view::npos) break;
    s.remove_prefix(nl + 1);
  }
}

CDocTemplate CDocTemplate::DayTemplate() {
  return CDocTemplate(LoadString(kIdsDocTemplate));
}

std::string CDocTemplate::NextUntitledTitle() {
  return docName_ + std::to_string(++untitled_);
}

bool CDocTemplate::HasFilterExt(std::string_view name) const {
  // The length test also keeps the subtraction below from wrapping around.
  if (filterExt_.empty() || name.size() < filterExt_.size()) return false;
  std::string_view tail = name.substr(name.size() - filterExt_.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) !=
        std::tolower(static_cast<unsigned char>(filterExt_[i])))
      return false;
  return true;
}

std::string CDocTemplate::WithDefaultExt(std::string_view name) const {
  std::size_t slash = name.rfind('/');
  std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  // A leading dot names a hidden file, not an extension.
  std::size_t dot = base.rfind('.');
  // Only the last path part counts, and any extension is kept: "notes.txt" is unchanged, while
  // "a.b/day" and ".menu" get the extension.
  if (dot != std::string_view::npos && dot != 0) return std::string(name);
  return std::string(name) + filterExt_;
}

}  // namespace mw
