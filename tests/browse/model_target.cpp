// The browse scenarios' target on POSIX: the driver's core linked in, its
// dialog lent by the dialog model, whose user acts on the calling thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "address/browse_dialog_proc.h"
#include "browse_target.h"
#include "dialog-model/dialog_model.h"
#include "support/station.h"

namespace browsetest {
namespace {

// Calls the item callback with indexes 0, 1, 2 and so on, and stops at the first null text, which
// the for condition's declaration tests. A list that returns null at index 0 gives an empty
// vector.
std::vector<std::string> Items(void* dialog, int listId, const char* (*item)(void*, int, int)) {
  std::vector<std::string> items;
  for (int i = 0; const char* text = item(dialog, listId, i); ++i) items.push_back(text);
  return items;
}

// Implements the scenarios' Screen over the dialog model's free functions for one dialog handle.
// The model's int answers become bools, so any nonzero value counts as true.
class ModelScreen : public Screen {
 public:
  explicit ModelScreen(void* dialog) : dialog_(dialog) {}
  void* Dialog() override { return dialog_; }
  bool Pick(int listId, const char* text) override {
    return VpiModelPick(dialog_, listId, text) != 0;
  }
  bool Press(int buttonId) override { return VpiModelPress(dialog_, buttonId) != 0; }
  std::vector<std::string> Items(int listId) override {
    return browsetest::Items(dialog_, listId, &VpiModelListItem);
  }
  // Here the optional always holds a vector, built from the model's list of added items.
  std::optional<std::vector<std::string>> ItemsAdded(int listId) override {
    return browsetest::Items(dialog_, listId, &VpiModelListAdded);
  }
  std::string Selection(int listId) override {
    const char* text = VpiModelListSelection(dialog_, listId);
    // A null selection becomes the empty string, so callers can compare without a null check.
    return text != nullptr ? text : "";
  }
  bool IsEnabled(int controlId) override { return VpiModelIsEnabled(dialog_, controlId) != 0; }
  bool IsChecked(int buttonId) override { return VpiModelIsChecked(dialog_, buttonId) != 0; }
  bool IsOpen() override { return VpiModelIsOpen(dialog_) != 0; }
  int BoxCount() override { return VpiModelLastRun()->messageBoxes; }
  // The model reports no focused control, so this always answers nullopt.
  std::optional<int> FocusedControl() override { return std::nullopt; }
  // Builds the box from the model's last run; the last two fields are left empty.
  BoxSeen LastBox() override {
    const VpiModelRun& run = *VpiModelLastRun();
    return {run.boxOwner, run.boxTitle, {run.boxText}, std::nullopt, std::nullopt};
  }

 private:
  void* dialog_;
};

// Registered by Browse as the model's user. The context is the User that Browse passed in, and the
// user acts on a ModelScreen that wraps the dialog handle.
void Act(void* context, void* dialog) {
  ModelScreen screen(dialog);
  (*static_cast<const User*>(context))(screen);
}

}  // namespace

// Snapshots the model's shown and refused counters before the call, so that differences after it
// describe this call alone. For example, shown going from 3 to 4 sets shown and asked. Refused
// going from 1 to 2 with shown unchanged sets only asked.
BrowseRun Browse(int32_t station, VpiRequest* request, const User& user) {
  vpitest::Station block(station);
  const int shownBefore = VpiModelLastRun()->shown;
  const int refusedBefore = VpiModelLastRun()->refused;
  if (user) VpiModelSetUser(&Act, const_cast<User*>(&user));
  BrowseRun run;
  run.result = block.Call(16, request);
  // Clears the user after the call, so later calls on this thread find no user registered.
  VpiModelSetUser(nullptr, nullptr);
  const VpiModelRun& model = *VpiModelLastRun();
  run.shown = model.shown > shownBefore;
  run.asked = run.shown || model.refused > refusedBefore;
  // The owner, end value and template are read only for a shown dialog; otherwise they keep
  // BrowseRun's defaults.
  if (run.shown) {
    run.owner = model.owner;
    run.leftOpen = model.closedByEscape != 0;
    run.endValue = model.result;
    run.templateId = model.templateId;
  }
  return run;
}

// Every call returns the address of the same static byte.
void* MakeOwnerWindow() {
  static char window;  // the model only hands the owner on
  return &window;
}

// Has nothing to release, because the window is a static byte.
void DestroyOwnerWindow(void* /*window*/) {}

// Copies the driver's selection buffer, so the optional always holds a value.
std::optional<std::string> DriverSelection() {
  return std::string(vpi::browseSelection);
}

}  // namespace browsetest
