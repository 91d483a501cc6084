/*
 * Runs a command's handler by id, in one table or along a chain of tables, once update handlers
 * have had the chance to disable it. Dispatch tries the id ranges, then the enabled check, then
 * DispatchRouted; RouteCommand makes one check for the whole chain and skips the ranges. Handlers
 * are copied before they run, so they may replace their own entries.
 */
#include "platform/command_table.h"

namespace mw {

bool CommandTable::Dispatch(unsigned id) const {
  for (const auto &r : ranges_) {
    // Both ends count, and a range match skips the enabled check.
    if (id >= r.first && id <= r.last) {
      RangeHandler fn = r.fn, after = after_;
      fn(id);
      if (after) after(id);
      return true;
    }
  }
  if (!IsEnabled(id)) return true;
  return DispatchRouted(id);
}

bool CommandTable::DispatchRouted(unsigned id) const {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return false;
  Handler fn = it->second;  // the handler may change the table
  RangeHandler after = after_;
  fn();
  if (after) after(id);
  return true;
}

bool CommandTable::Update(CCmdUI &ui) const {
  auto it = updates_.find(ui.Id());
  if (it == updates_.end()) return false;
  UpdateHandler fn = it->second;
  fn(ui);
  return true;
}

bool CommandTable::IsEnabled(unsigned id) const {
  CCmdUI probe(id);
  return !Update(probe) || probe.enabled.value_or(true);
}

bool RouteCommand(std::initializer_list<const CommandTable *> chain, unsigned id) {
  CCmdUI probe(id);
  // The first update handler found ends the search; if it leaves enabled unset, the command still
  // runs.
  for (const CommandTable *t : chain)
    if (t && t->Update(probe)) break;
  if (!probe.enabled.value_or(true)) return true;
  for (const CommandTable *t : chain)
    if (t && t->DispatchRouted(id)) return true;
  return false;
}

void RouteUpdate(std::initializer_list<const CommandTable *> chain, CCmdUI &ui, bool disableIfNoHandler) {
  for (const CommandTable *t : chain)
    if (t && t->Update(ui)) return;
  if (!disableIfNoHandler) return;
  bool handled = false;
  for (const CommandTable *t : chain) handled = handled || (t && t->HasHandler(ui.Id()));
  ui.Enable(handled);
}

}  // namespace mw
