#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mw {

// What an update handler may do to a menu item or toolbar button each time it is shown; a field
// left unset leaves the item as it is.
class CCmdUI {
 public:
  explicit CCmdUI(unsigned id) : id_(id) {}
  unsigned Id() const { return id_; }

  void Enable(bool on = true) { enabled = on; }
  void SetCheck(int state = 1) { checked = state; }  // 0 clear, 1 checked, 2 indeterminate
  void SetText(std::string_view label) { text = std::string(label); }

  std::optional<bool> enabled;
  std::optional<int> checked;
  std::optional<std::string> text;

 private:
  unsigned id_;
};

// One class's commands: id → handler, id → update handler, and the id ranges of menus built at run
// time, which the window's own command dispatch checks before the table.
class CommandTable {
 public:
  using Handler = std::function<void()>;
  using RangeHandler = std::function<void(unsigned id)>;
  using UpdateHandler = std::function<void(CCmdUI &)>;

  void On(unsigned id, Handler fn) { handlers_[id] = std::move(fn); }
  void OnUpdate(unsigned id, UpdateHandler fn) { updates_[id] = std::move(fn); }
  void OnRange(unsigned first, unsigned last, RangeHandler fn) {
    ranges_.push_back({first, last, std::move(fn)});
  }

  // A command sent to this class's own window (a popup it opened, a button of its own): the ranges,
  // then the table. A command whose update handler disables it is swallowed, as the framework does.
  bool Dispatch(unsigned id) const;
  // A command that reached this class through the frame's routing: the table only.
  bool DispatchRouted(unsigned id) const;
  // Runs the update handler of the id; false when the table has none.
  bool Update(CCmdUI &ui) const;
  bool HasHandler(unsigned id) const { return handlers_.count(id) != 0; }
  bool HasUpdate(unsigned id) const { return updates_.count(id) != 0; }
  // Whether the id's update handler leaves it enabled (true when there is none).
  bool IsEnabled(unsigned id) const;
  // Runs after every handler of this table (range or id), so a window can show what it changed.
  void SetAfterCommand(RangeHandler fn) { after_ = std::move(fn); }

 private:
  struct Range {
    unsigned first, last;
    RangeHandler fn;
  };
  std::unordered_map<unsigned, Handler> handlers_;
  std::unordered_map<unsigned, UpdateHandler> updates_;
  std::vector<Range> ranges_;
  RangeHandler after_;
};

// The framework's routing through a chain of tables, most specific first (view, document, frame,
// application). A command runs in the first table that has a handler, unless an update handler of
// the chain disables it; returns whether it was handled (or swallowed as disabled).
bool RouteCommand(std::initializer_list<const CommandTable *> chain, unsigned id);
// The first update handler of the chain decides; with none, a menu item is enabled exactly when some
// table has a handler for it (a toolbar button, which keeps its state, passes false).
void RouteUpdate(std::initializer_list<const CommandTable *> chain, CCmdUI &ui,
                 bool disableIfNoHandler = true);

}  // namespace mw
