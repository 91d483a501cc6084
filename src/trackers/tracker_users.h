#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/dialog.h"
#include "platform/string_table.h"

namespace mw {

// The user list both trackers keep: a combo box of names in the tracker's order, and the edit a new
// user's name is typed into. It holds nothing of its own; a dialog makes one when it needs it.
template <class Tracker>
class TrackerUserList {
 public:
  using User = std::remove_reference_t<decltype(std::declval<Tracker &>()[0])>;

  TrackerUserList(CControlHost &host, Tracker &tracker, int listId, int nameEditId)
      : host_(host), tracker_(tracker), list_(listId), nameEdit_(nameEditId) {}

  // Lists every user; with select, chooses the first. True when a user was chosen.
  bool Fill(bool select) {
    host_.ClearList(list_);
    for (std::size_t i = 0; i < tracker_.size(); ++i) host_.AddItem(list_, tracker_[i].name);
    if (!select || tracker_.empty()) return false;
    host_.SetSelection(list_, 0);
    return true;
  }

  // The user at a list position, or null.
  User *At(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= tracker_.size()) return nullptr;
    return &tracker_[static_cast<std::size_t>(row)];
  }

  // Adds the typed name as a new, chosen user and empties the edit; without a name it asks for one
  // (string nameFirstId) and returns false.
  bool AddTyped(unsigned nameFirstId) {
    std::string name = host_.GetText(nameEdit_);
    if (name.empty()) {
      host_.Message(LoadString(nameFirstId));
      host_.SetFocus(nameEdit_);
      return false;
    }
    tracker_.AddUser(name);
    host_.SetSelection(list_, host_.AddItem(list_, std::move(name)));
    host_.SetText(nameEdit_, "");
    return true;
  }

  // Removes the chosen user and chooses the first one left. False when no user was chosen.
  bool RemoveSelected() {
    const int row = host_.GetSelection(list_);
    if (!At(row)) return false;
    tracker_.RemoveUser(static_cast<std::size_t>(row));
    host_.Control(list_).DeleteString(row);
    if (!tracker_.empty())
      host_.SetSelection(list_, 0);
    else
      host_.ClearList(list_);
    return true;
  }

 private:
  CControlHost &host_;
  Tracker &tracker_;
  int list_, nameEdit_;
};

}  // namespace mw
