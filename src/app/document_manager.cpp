/*
 * Opens and saves day documents, keeping a file in one open document at a time and the recent list
 * in step with what was opened or saved. Opening looks among the open documents before it reads
 * the disk; saving settles the path, checks for changes made by others, writes, and only then
 * updates the document. Paths are made absolute before they are compared or stored. Windows and
 * prompts go through the site and messages through the UI services, so a false or null result
 * often means the user declined or has already seen the error.
 */
#include "app/document_manager.h"

#include <filesystem>
#include <system_error>

#include "app/doc_template.h"
#include "app/program_state.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {

namespace {

namespace fs = std::filesystem;

// The real file behind a path, or "" when there is none.
std::string CanonicalPath(const std::string &path) {
  std::error_code ec;
  fs::path p = fs::canonical(path, ec);
  return ec ? std::string() : p.string();
}
}  // namespace

CDocumentManager::CDocumentManager(CProgramState &state, const CDocTemplate &docTemplate, UiServices &ui,
                                   DocumentSite &site, FileSystem &fs)
    : state_(state), template_(docTemplate), ui_(ui), site_(site), fs_(fs) {}

// An empty path stays empty, because it marks a day that has no file; making it absolute would
// turn it into the working directory.
std::string CDocumentManager::AbsolutePath(const std::string &path) {
  if (path.empty()) return path;
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) p = path;
  std::string out = p.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

CAthDoc *CDocumentManager::OpenDocumentFile(const std::string &given) {
  const std::string path = AbsolutePath(given);
  const std::string canonical = CanonicalPath(path);
  for (CAthDoc *doc : site_.OpenDocuments()) {
    if (doc->PathName().empty()) continue;
    const std::string open = AbsolutePath(doc->PathName());
    // Equal spelling is enough, even for a file that no longer exists. Otherwise the real files
    // are compared, which catches links. The test for empty is needed because two missing files
    // both give "" and would seem the same.
    if (open == path || (!canonical.empty() && CanonicalPath(open) == canonical)) {
      site_.ActivateDocument(*doc);
      return doc;
    }
  }
  Result<CAthDoc> loaded = LoadDayDocument(path, fs_);
  if (!loaded) {
    ShowFileError(loaded.error());
    return nullptr;
  }
  CAthDoc &shown = site_.ShowDocument(std::move(*loaded));
  AddToRecentFiles(path);
  return &shown;
}

CAthDoc *CDocumentManager::OpenRecentFile(std::size_t index) {
  CRecentFileList &list = state_.recentFiles;
  if (index >= list.size()) return nullptr;
  // A copy, since a successful open adds to this same list and may move its entries.
  const std::string path = list[index];
  CAthDoc *doc = OpenDocumentFile(path);
  if (!doc) {
    // The entry is looked up by its text, so the removal does not depend on the index still being
    // right after the open.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == path) {
        list.Remove(i);
        break;
      }
    list.WriteList(state_.settings);
  }
  return doc;
}

void CDocumentManager::AddToRecentFiles(const std::string &path) {
  state_.recentFiles.Add(AbsolutePath(path));
  state_.recentFiles.WriteList(state_.settings);
}

void CDocumentManager::ShowFileError(const Error &error) {
  ui_.Message(error.Message(), MessageButtons::kOk, MessageIcon::kExclamation);
}

bool CDocumentManager::SaveDocument(CAthDoc &doc, bool saveAs) {
  std::string path = AbsolutePath(doc.PathName());
  if (saveAs || path.empty()) {
    // A day without a file offers its title with the extension, such as MenuDay1.ffa; one with a
    // file offers its present name without the folder.
    const std::string suggested =
        path.empty() ? template_.WithDefaultExt(doc.Title()) : fs::path(path).filename().string();
    const std::string chosen = site_.PromptFileName(true, suggested);
    // An empty answer means that no name was chosen, and the document is left as it was.
    if (chosen.empty()) return false;
    path = AbsolutePath(template_.WithDefaultExt(chosen));
  }
  // Another program wrote the file after this day was read from it or saved to it: its day would be
  // lost without a word. A file removed meanwhile holds nothing to lose.
  if (path == AbsolutePath(doc.PathName()) && doc.DiskStamp().exists) {
    const FileStamp now = StampOf(path, fs_);
    if (now.exists && now != doc.DiskStamp() &&
        ui_.Message(FormatString(kIdsChangedOnDisk, {path}), MessageButtons::kYesNo,
                    MessageIcon::kExclamation) != MessageAnswer::kYes)
      return false;
  }
  const Status s = SaveDayDocument(path, doc, fs_);
  if (!Succeeded(s)) {
    // The one failure that is the day's own: more entries than a file can index.
    if (s.kind == ErrorKind::kGeneric)
      ui_.Message(FormatString(kIdsTooManyEntries, {path}), MessageButtons::kOk, MessageIcon::kExclamation);
    else
      ShowFileError(s);
    return false;
  }
  // The stamp is taken again after writing; with the old one, the next save would take this write
  // for another program's. These updates come after the failure return, so a failed save leaves
  // the day modified and under its old path.
  doc.SetDiskStamp(StampOf(path, fs_));
  doc.SetPathName(path);
  doc.SetModifiedFlag(false);
  AddToRecentFiles(path);
  site_.DocumentSaved(doc);
  return true;
}

bool CDocumentManager::SaveModified(CAthDoc &doc) {
  if (!doc.IsModified()) return true;
  const std::string name = doc.PathName().empty() ? doc.Title() : doc.PathName();
  // Brings the day to the front so that the user sees which one the question is about.
  site_.ActivateDocument(doc);
  switch (ui_.Message(FormatString(kIdsAskToSave, {name}), MessageButtons::kYesNoCancel)) {
    case MessageAnswer::kYes:
      // A cancelled file prompt or a failed write gives false here as Cancel does, so the caller
      // does not go on and lose the day.
      return SaveDocument(doc, false);
    case MessageAnswer::kNo:
      return true;
    default:
      return false;
  }
}

bool CDocumentManager::SaveAllModified() {
  // The first refusal ends the round; days saved before it stay saved.
  for (CAthDoc *doc : site_.OpenDocuments())
    if (!SaveModified(*doc)) return false;
  return true;
}

}  // namespace mw
