/*
 * Lets a scripted or human user answer the driver's browse dialog model. The model calls Act with
 * the BrowseUser as context. Act then presses Cancel, picks the preset name, or asks at the
 * terminal. ShowLists and Choose both number the items from 1, the function list first and the
 * parameter list after it, so a number typed from the printed table picks the same item. Choose
 * matches an item by that number or by name in any case, selects that list's radio button, picks
 * the item and goes through PressOk. PressOk compares the model's message box count before and
 * after OK to report a box that OK raised.
 */
#include "vpihost/browse_user.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "address/browse_resource.h"
#include "platform/dialog.h"
#include "vpihost/console_platform.h"
#include "vpihost/result_names.h"

namespace vpihost {
namespace {

using vpi::platform::kIdCancel;
using vpi::platform::kIdOk;

// Ties each list control to the radio button that goes with it and to the title used when
// printing.
struct ListSide {
  int list;
  int radio;
  const char* title;
};

// The order here sets the numbering: with 3 function items, the first parameter item is number 4
// in both ShowLists and Choose.
const ListSide kSides[] = {
    {IDC_FUNCTION_LIST, IDC_FUNCTION_RADIO, "Function"},
    {IDC_PARAMETER_LIST, IDC_PARAMETER_RADIO, "Parameter"},
};

// Equality ignoring case over the whole of both strings, so a prefix is no match: "abc" against
// "ab" stops at i=2 with b[2] at the terminator, but i is not a.size().
bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

void BrowseUser::Act(void* context, void* dialog) {
  BrowseUser* user = static_cast<BrowseUser*>(context);
  // A non-interactive run with an empty name falls through every branch and leaves the dialog to
  // the model.
  if (user->name_ == "cancel") {
    user->out_ << "  dialog: Cancel\n";
    user->model_.press(dialog, kIdCancel);
  } else if (!user->name_.empty()) {
    // A preset name that no list holds presses Cancel rather than leaving the dialog waiting for
    // input that will never come.
    if (!user->Choose(dialog, user->name_)) {
      user->out_ << "  dialog: no list holds \"" << user->name_ << "\"; Cancel\n";
      user->model_.press(dialog, kIdCancel);
    }
  } else if (user->interactive_) {
    user->Ask(dialog);
  }
}

// Cells are a 4-wide number and a name padded to 13 characters, cut to fit 48 bytes; a row ends
// after every fifth item of a list or at its last item.
void BrowseUser::ShowLists(void* dialog) const {
  int number = 0;
  for (const ListSide& side : kSides) {
    const int count = model_.listCount(dialog, side.list);
    out_ << "  " << side.title << " list"
         << (model_.isEnabled(dialog, side.list) ? "" : " (disabled)") << ":\n";
    for (int i = 0; i < count; ++i) {
      char cell[48];
      std::snprintf(cell, sizeof cell, "%4d %-13s", ++number,
                    model_.listItem(dialog, side.list, i));
      out_ << cell << ((i % 5 == 4 || i + 1 == count) ? "\n" : "");
    }
  }
}

void BrowseUser::Ask(void* dialog) {
  ShowLists(dialog);
  out_ << "  Type a name or its number to pick it and press OK; \"ok\" presses OK alone;\n"
          "  \"cancel\" or an empty line presses Cancel.\n";
  std::string line;
  // Each pass presses a button or reports a miss; only the dialog closing ends the loop.
  while (model_.isOpen(dialog) != 0) {
    out_.flush();
    if (!ReadEditedLine("browse> ", &line) || line.empty() || line == "cancel") {
      model_.press(dialog, kIdCancel);
    } else if (line == "ok") {
      PressOk(dialog);
    } else if (!Choose(dialog, line)) {
      out_ << "  no list holds \"" << line << "\"\n";
    }
  }
}

bool BrowseUser::Choose(void* dialog, const std::string& name) {
  long long wanted = 0;
  // When ParseInteger accepts the text as 1 to 1000, the match goes by position only and the name
  // is not compared.
  const bool byNumber = ParseInteger(name, 1, 1000, &wanted);
  int number = 0;
  for (const ListSide& side : kSides) {
    const int count = model_.listCount(dialog, side.list);
    for (int i = 0; i < count; ++i) {
      const char* item = model_.listItem(dialog, side.list, i);
      // Counted before the null test so positions stay the same as ShowLists, which numbers every
      // item.
      ++number;
      if (item == nullptr || (byNumber ? number != wanted : !SameIgnoringCase(name, item))) {
        continue;
      }
      model_.press(dialog, side.radio);
      model_.pick(dialog, side.list, item);
      out_ << "  dialog: " << side.title << ", picked " << item << ", OK\n";
      PressOk(dialog);
      return true;
    }
  }
  return false;
}

void BrowseUser::PressOk(void* dialog) {
  const VpiModelRun* run = model_.lastRun();
  // The run record is read again through the same pointer after the press, so a higher
  // messageBoxes means this OK raised a box.
  const int boxes = run->messageBoxes;
  model_.press(dialog, kIdOk);
  if (run->messageBoxes > boxes) {
    out_ << "  dialog: message box \"" << run->boxText << "\" (" << run->boxTitle << "), OK\n";
  }
  if (model_.isOpen(dialog) != 0) out_ << "  dialog: still open\n";
}

}  // namespace vpihost
