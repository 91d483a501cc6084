#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/diet_document.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/ui_services.h"

namespace mw {

class CDocTemplate;
class CProgramState;

// What the window side gives the document manager: the open days and the windows that show them.
class DocumentSite {
 public:
  virtual ~DocumentSite() = default;
  // The open days, each shown in a window of its own.
  virtual std::vector<CAthDoc *> OpenDocuments() = 0;
  // Brings the window of an open day to the front.
  virtual void ActivateDocument(CAthDoc &doc) = 0;
  // Shows a day just read in a new window; returns the document that window holds.
  virtual CAthDoc &ShowDocument(CAthDoc &&doc) = 0;
  // Asks for the name of a file to open (save false) or to save as; "" when the user cancels.
  virtual std::string PromptFileName(bool save, const std::string &suggested) = 0;
  // A day was saved under its path, which may be new: its window's title and the commands follow.
  virtual void DocumentSaved(CAthDoc &doc) = 0;
};

// The life cycle of day documents: a file is opened once, a day is saved under its path or a new one,
// a modified day asks "Save Changes to …?" before it closes, and the recent-file list follows. The
// window side calls it and shows what it decides; the user is told every failure.
class CDocumentManager {
 public:
  CDocumentManager(CProgramState &state, const CDocTemplate &docTemplate, UiServices &ui, DocumentSite &site,
                   FileSystem &fs = RealFileSystem());

  // The day at path: the one already open from that file, else read and shown. Null when it cannot
  // be read.
  CAthDoc *OpenDocumentFile(const std::string &path);
  // Entry index of the recent-file list; a file that cannot be opened any more leaves the list.
  CAthDoc *OpenRecentFile(std::size_t index);
  // Saves the day under its path, asking for one when it has none or saveAs is set. False when the
  // user cancels or the write fails; the day then stays modified, under its old path.
  bool SaveDocument(CAthDoc &doc, bool saveAs);
  // Asks whether to save a modified day: true when the caller may go on closing it.
  bool SaveModified(CAthDoc &doc);
  // SaveModified for every open day, stopping at the first that says no.
  bool SaveAllModified();
  void AddToRecentFiles(const std::string &path);

  // The absolute path, without "." and "..", as the recent-file list and the open check compare it.
  static std::string AbsolutePath(const std::string &path);

 private:
  void ShowFileError(const Error &error);

  CProgramState &state_;
  const CDocTemplate &template_;
  UiServices &ui_;
  DocumentSite &site_;
  FileSystem &fs_;
};

}  // namespace mw
