// The in-process dialog model: the browse template's controls, taken from
// the template's own control list, kept as plain state; the procedure fed
// the same messages the real dialog would send it. The driver reaches it
// through the dialog operations this program lends (VpiDialogHost).
#include "dialog-model/dialog_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "address/browse_resource.h"
#include "platform/dialog.h"
#include "platform/dialog_host.h"

namespace vpidialog {
namespace {

using vpi::platform::DialogProcedure;
using vpi::platform::kDialogFailed;
using vpi::platform::kIdCancel;
using vpi::platform::kMessageCommand;
using vpi::platform::kMessageInitDialog;
using vpi::platform::kNotifyClicked;
using vpi::platform::ModuleHandle;
using vpi::platform::WindowHandle;

// The template's control kinds (see BROWSE_CONTROLS).
enum class ControlKind { PUSHBUTTON, AUTORADIOBUTTON, DROPDOWNLIST };

// One template control as plain state. The macro below starts it enabled, unchecked, with empty
// lists and no selection. AddListItem keeps items sorted without regard to case, while added keeps
// the raw order of the calls. selected indexes items, so it must shift whenever an item is
// inserted before it.
struct Control {
  int id;
  ControlKind kind;
  const char* label;
  bool enabled;
  bool checked;
  std::vector<std::string> items;  // in display order
  std::vector<std::string> added;  // in the order they were added
  int selected;                    // -1: none
};

// Lives on RunModalDialog's stack. Its address is the window handle given to the procedure and
// accepted by the operations, so that handle is only meaningful while the run lasts.
struct ModelDialog {
  DialogProcedure procedure;
  std::vector<Control> controls;
  bool ended;
  intptr_t result;
};

// open points to the one dialog inside RunModalDialog, or is null. run is the record of the latest
// run, and VpiModelLastRun hands it out as it stands.
struct ModelState {
  VpiModelUser user = nullptr;
  void* userContext = nullptr;
  ModelDialog* open = nullptr;
  VpiModelRun run{};
};

ModelState& Model() {
  static ModelState state;
  return state;
}

// The module token the model hands out as the driver's own module.
char moduleToken;

// Each template entry becomes a Control with its id, kind and text. Style, position and size are
// dropped. The kind token is pasted into ControlKind, so every template kind must be one of the
// three enumerators.
#define VPI_MODEL_CONTROL(kind, text, id, style, x, y, width, height) \
  {id, ControlKind::kind, text, true, false, {}, {}, -1},

// A fresh list for each run, so checks, selections and items never carry over from one run to the
// next.
std::vector<Control> BrowseTemplateControls() {
  return {BROWSE_CONTROLS(VPI_MODEL_CONTROL)};
}

#undef VPI_MODEL_CONTROL

// Matches only the dialog of the run in progress. Once RunModalDialog resets open to null, a
// finished run's handle gives null.
ModelDialog* OpenDialog(void* handle) {
  ModelDialog* dialog = Model().open;
  return dialog != nullptr && dialog == handle ? dialog : nullptr;
}

// Also rejects a dialog whose procedure has already ended it. Clicks, picks and ends go through
// this check, while reads and list additions use OpenDialog and keep working until the run
// returns.
ModelDialog* ActiveDialog(void* handle) {
  ModelDialog* dialog = OpenDialog(handle);
  return dialog != nullptr && !dialog->ended ? dialog : nullptr;
}

Control* FindControl(ModelDialog* dialog, int id) {
  if (dialog == nullptr) return nullptr;
  for (Control& control : dialog->controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

Control* FindList(void* handle, int id) {
  Control* control = FindControl(OpenDialog(handle), id);
  return control != nullptr && control->kind == ControlKind::DROPDOWNLIST ? control : nullptr;
}

// Copies at most capacity - 1 bytes of `text` and a NUL.
size_t CopyTruncated(char* buffer, size_t capacity, const char* text) {
  // With capacity 0 nothing is written and 0 is returned. With capacity 4 and "Cancel", "Can" and
  // a NUL are written and 3 is returned.
  if (capacity == 0) return 0;
  const size_t length = std::min(std::strlen(text), capacity - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return length;
}

// Compares letters without regard to case, and when one string is a prefix of the other the
// shorter sorts first. "abc" sorts before "ABD" because C < D, and "ab" sorts before "AB c". The
// unsigned char cast keeps toupper's argument in range.
bool SortsBefore(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int left = std::toupper(static_cast<unsigned char>(a[i]));
    const int right = std::toupper(static_cast<unsigned char>(b[i]));
    if (left != right) return left < right;
  }
  return a.size() < b.size();
}

// Packs the notification into the high 16 bits and the id into the low 16 bits. Notification 1 on
// control 1002 gives (1 << 16) | 1002 = 0x103EA. The control's address serves as its window.
void Notify(ModelDialog& dialog, Control& control, uint16_t notification) {
  const uintptr_t wParam =
      (static_cast<uintptr_t>(notification) << 16) | static_cast<uint16_t>(control.id);
  dialog.procedure(&dialog, kMessageCommand, wParam, reinterpret_cast<intptr_t>(&control));
}

// A click: an automatic radio button becomes the checked one of the group
// (all radio buttons of the template form one group), then the procedure
// hears of it.
void Click(ModelDialog& dialog, Control& button) {
  if (button.kind == ControlKind::DROPDOWNLIST) return;
  // The group's check moves to this button before the procedure is notified. Clicking the button
  // that is already checked leaves it checked.
  if (button.kind == ControlKind::AUTORADIOBUTTON) {
    for (Control& other : dialog.controls) {
      if (other.kind == ControlKind::AUTORADIOBUTTON) other.checked = &other == &button;
    }
  }
  Notify(dialog, button, kNotifyClicked);
}

// Clears the record for a new run but carries the counters. After two shown runs and one refused
// call, the next run starts with shown 3 and refused 1, and everything else zeroed.
void StartRun(VpiModelRun& run, int templateId, WindowHandle owner) {
  const int shown = run.shown + 1;
  const int refused = run.refused;
  run = VpiModelRun{};
  run.shown = shown;
  run.refused = refused;
  run.templateId = templateId;
  run.owner = owner;
}

ModuleHandle DriverModule() {
  return &moduleToken;
}

intptr_t RunModalDialog(ModuleHandle module, int templateId, WindowHandle owner,
                        DialogProcedure procedure, intptr_t initParam) {
  ModelState& model = Model();
  const bool known = module == &moduleToken && templateId == IDD_BROWSE;
  // A refusal changes only the refused counter and leaves the previous run's record intact.
  // Refusal happens when no user is set, the module or template is not this one's, the procedure
  // is null, or a run is already open.
  if (model.user == nullptr || !known || procedure == nullptr || model.open != nullptr) {
    ++model.run.refused;
    return kDialogFailed;
  }
  ModelDialog dialog{procedure, BrowseTemplateControls(), false, 0};
  StartRun(model.run, templateId, owner);
  model.open = &dialog;
  procedure(&dialog, kMessageInitDialog, 0, initParam);
  // The user drives the dialog only if the procedure did not end it during initialisation.
  if (!dialog.ended) model.user(model.userContext, &dialog);
  if (!dialog.ended) {
    model.run.closedByEscape = 1;
    // Acts like Escape: the procedure hears a click on Cancel directly, bypassing the enabled
    // check. This relies on the template having a control with id kIdCancel.
    Notify(dialog, *FindControl(&dialog, kIdCancel), kNotifyClicked);
  }
  model.open = nullptr;
  // kDialogFailed when the procedure never ended the dialog, even after the Cancel click.
  model.run.result = dialog.ended ? dialog.result : kDialogFailed;
  return model.run.result;
}

void AddListItem(WindowHandle dialog, int listId, const char* text) {
  Control* list = FindList(dialog, listId);
  if (list == nullptr || text == nullptr) return;
  const std::string item(text);
  // upper_bound puts the new item after any equal items, so duplicates stay in the order they were
  // added. For example, adding "c" to [B, D] while D is selected gives [B, c, D] and moves
  // selected from 1 to 2.
  const auto place = std::upper_bound(list->items.begin(), list->items.end(), item, SortsBefore);
  const int index = static_cast<int>(place - list->items.begin());
  list->items.insert(place, item);
  list->added.push_back(item);
  if (list->selected >= index) ++list->selected;
}

void EnableControl(WindowHandle dialog, int controlId, bool enable) {
  Control* control = FindControl(OpenDialog(dialog), controlId);
  if (control != nullptr) control->enabled = enable;
}

size_t ReadControlText(WindowHandle dialog, int controlId, char* buffer, size_t capacity) {
  const Control* control = FindControl(OpenDialog(dialog), controlId);
  // Unknown controls read as the empty string. Buttons read as their label, and lists read as the
  // selected item or empty.
  if (control == nullptr) return CopyTruncated(buffer, capacity, "");
  if (control->kind != ControlKind::DROPDOWNLIST)
    return CopyTruncated(buffer, capacity, control->label);
  const char* text = control->selected >= 0 ? control->items[control->selected].c_str() : "";
  return CopyTruncated(buffer, capacity, text);
}

// The procedure's own click, which, unlike VpiModelPress, ignores the enabled flag. Lists are
// ignored by Click.
void ClickButton(WindowHandle dialog, int buttonId) {
  ModelDialog* open = ActiveDialog(dialog);
  Control* button = FindControl(open, buttonId);
  if (button != nullptr) Click(*open, *button);
}

// Only records the box. Nothing blocks and no answer is returned.
void ShowMessageBox(WindowHandle owner, const char* text, const char* title) {
  VpiModelRun& run = Model().run;
  ++run.messageBoxes;
  run.boxOwner = owner;
  CopyTruncated(run.boxText, sizeof run.boxText, text != nullptr ? text : "");
  CopyTruncated(run.boxTitle, sizeof run.boxTitle, title != nullptr ? title : "");
}

void EndModalDialog(WindowHandle dialog, intptr_t result) {
  // Once a dialog has ended, ActiveDialog rejects it, so only the first end's result is kept.
  ModelDialog* open = ActiveDialog(dialog);
  if (open == nullptr) return;
  open->ended = true;
  open->result = result;
}

// Positional initialisation: the order must match the fields of VpiDialogOperations.
const VpiDialogOperations kOperations = {
    &DriverModule,    &RunModalDialog, &AddListItem,    &EnableControl,
    &ReadControlText, &ClickButton,    &ShowMessageBox, &EndModalDialog,
};

}  // namespace
}  // namespace vpidialog

using vpidialog::ActiveDialog;
using vpidialog::Control;
using vpidialog::ControlKind;
using vpidialog::FindControl;
using vpidialog::FindList;
using vpidialog::ModelDialog;
using vpidialog::OpenDialog;

extern "C" {

const VpiDialogOperations* VpiDialogHost() {
  return &vpidialog::kOperations;
}

void VpiModelSetUser(VpiModelUser user, void* context) {
  vpidialog::Model().user = user;
  vpidialog::Model().userContext = context;
}

// Acts as the user choosing an item. It returns 0 when the dialog has ended, the list is unknown
// or disabled, or the text matches no item exactly, since the match is case-sensitive unlike the
// sort. A change notice is sent even when the item was already selected.
int VpiModelPick(void* dialog, int listId, const char* text) {
  ModelDialog* open = ActiveDialog(dialog);
  Control* list = FindList(open, listId);
  if (list == nullptr || !list->enabled || text == nullptr) return 0;
  const auto item = std::find(list->items.begin(), list->items.end(), std::string(text));
  if (item == list->items.end()) return 0;
  list->selected = static_cast<int>(item - list->items.begin());
  vpidialog::Notify(*open, *list, vpi::platform::kNotifySelectionChange);
  return 1;
}

int VpiModelPress(void* dialog, int buttonId) {
  ModelDialog* open = ActiveDialog(dialog);
  Control* button = FindControl(open, buttonId);
  // Unlike ClickButton, a disabled button refuses the press.
  if (button == nullptr || button->kind == ControlKind::DROPDOWNLIST || !button->enabled) return 0;
  vpidialog::Click(*open, *button);
  return 1;
}

int VpiModelListCount(void* dialog, int listId) {
  const Control* list = FindList(dialog, listId);
  // -1 distinguishes a non-list or a closed dialog from an empty list.
  return list != nullptr ? static_cast<int>(list->items.size()) : -1;
}

const char* VpiModelListItem(void* dialog, int listId, int index) {
  const Control* list = FindList(dialog, listId);
  // The pointer stays usable only until the list changes or the run ends.
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->items.size())) return nullptr;
  return list->items[index].c_str();
}

const char* VpiModelListAdded(void* dialog, int listId, int index) {
  const Control* list = FindList(dialog, listId);
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->added.size())) return nullptr;
  return list->added[index].c_str();
}

const char* VpiModelListSelection(void* dialog, int listId) {
  const Control* list = FindList(dialog, listId);
  if (list == nullptr || list->selected < 0) return nullptr;
  return list->items[list->selected].c_str();
}

int VpiModelIsEnabled(void* dialog, int controlId) {
  const Control* control = FindControl(OpenDialog(dialog), controlId);
  return control != nullptr && control->enabled ? 1 : 0;
}

int VpiModelIsChecked(void* dialog, int buttonId) {
  const Control* control = FindControl(OpenDialog(dialog), buttonId);
  // Only automatic radio buttons ever become checked, so lists and push buttons always give 0.
  return control != nullptr && control->checked ? 1 : 0;
}

int VpiModelIsOpen(void* dialog) {
  return ActiveDialog(dialog) != nullptr ? 1 : 0;
}

// The live record, overwritten when the next run starts.
const VpiModelRun* VpiModelLastRun(void) {
  return &vpidialog::Model().run;
}

}  // extern "C"
