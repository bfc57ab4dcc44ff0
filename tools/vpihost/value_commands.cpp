// read and write: the data type comes from the driver's own parser.
#include "vpihost/console.h"
#include "vpihost/result_names.h"
#include "vpihost/value_transfer.h"

namespace vpihost {
namespace {

// The types tried, in this order, when a read names no type; the first one the driver's parser
// accepts for the address is used.
const std::vector<int32_t> kReadTypes = {VPI_TYPE_INT32, VPI_TYPE_FLAG, VPI_TYPE_TEXT};
// The candidate list for writes; its first entry is INT16 where the read list has INT32.
const std::vector<int32_t> kWriteTypes = {VPI_TYPE_INT16, VPI_TYPE_FLAG, VPI_TYPE_TEXT};

// Joins the codes with ", " and puts no separator before the first one; the result is printed in
// the note shown when discovery fails.
std::string TypeList(const std::vector<int32_t>& types) {
  std::string list;
  for (int32_t t : types) list += (list.empty() ? "" : ", ") + std::to_string(t);
  return list;
}

// Splits an optional leading "-t TYPE" off the arguments; returns the index
// of the first argument after it, or -1 on a bad type.
int TakeTypeOption(const CommandLine& line, int32_t* type) {
  *type = 0;
  // Without a leading "-t" no type was given, so type stays 0 and the address is the first
  // argument.
  if (line.args.empty() || line.args[0] != "-t") return 0;
  // A "-t" with no value after it, or with a code that ParseTypeCode rejects, is a usage error.
  if (line.args.size() < 2 || !ParseTypeCode(line.args[1], type)) return -1;
  return 2;
}

}  // namespace

int32_t Console::TypeFor(const std::string& address, const std::vector<int32_t>& candidates) {
  // muted_ is held true only for the probing Parse calls and is cleared before the note below can
  // be printed.
  muted_ = true;
  const int32_t type = DiscoverType(&session_, address, candidates);
  muted_ = false;
  // 0 means no candidate matched; the caller then goes on with type 0.
  if (type == 0) {
    out_ << "  note: the driver's parser takes " << address << " as none of the types "
         << TypeList(candidates) << "\n";
  }
  return type;
}

LineOutcome Console::Read(const CommandLine& line) {
  int32_t type = 0;
  const int first = TakeTypeOption(line, &type);
  // Exactly one argument must remain after the option: the address.
  if (first < 0 || line.args.size() != static_cast<size_t>(first) + 1) {
    return InputError("usage: read [-t TYPE] ADDRESS");
  }
  const std::string& address = line.args[static_cast<size_t>(first)];
  std::string error;
  if (!AddressUsable(address, &error)) return InputError(error);
  // An explicit -t skips discovery.
  if (type == 0) type = TypeFor(address, kReadTypes);
  // BeginDriverCall and FinishDriverCall bracket the single slot call, and FinishDriverCall turns
  // the driver's result into the line outcome.
  BeginDriverCall();
  const Transfer transfer = ReadValue(&session_, address, type);
  LineOutcome outcome = FinishDriverCall(transfer.result);
  if (transfer.hasValue) {
    // Only a read that produced a value updates last_, so a failed read leaves the previous value
    // in place.
    last_.hasValue = true;
    last_.value = transfer.value;
    // Text values are shown in quotes; type 0 is labelled "type unknown" because ShowValue then
    // lists both numeric readings.
    const bool text = type == VPI_TYPE_TEXT;
    out_ << "  value " << (text ? "\"" : "") << transfer.value << (text ? "\"" : "") << "  ("
         << (type == 0 ? std::string("type unknown") : TypeName(type)) << ")\n";
  }
  // An overrun replaces even a successful outcome with a failed check.
  if (transfer.overrun) {
    outcome = Check(false, "the driver wrote past the end of the value buffer");
  }
  return outcome;
}

LineOutcome Console::Write(const CommandLine& line) {
  int32_t type = 0;
  const int first = TakeTypeOption(line, &type);
  // The address and at least one word of value are required; the value is taken by TextFrom from
  // the word after the address onward.
  if (first < 0 || line.args.size() < static_cast<size_t>(first) + 2) {
    return InputError("usage: write [-t TYPE] ADDRESS VALUE");
  }
  const std::string& address = line.args[static_cast<size_t>(first)];
  const std::string value = line.TextFrom(static_cast<size_t>(first) + 1);
  std::string error;
  if (!AddressUsable(address, &error)) return InputError(error);
  const bool discovered = type == 0;
  if (discovered) type = TypeFor(address, kWriteTypes);
  WriteBuffer buffer;
  if (!EncodeWriteValue(type, value, &buffer, &error)) return InputError("write: " + error);
  // When discovery found nothing, EncodeWriteValue chose the type from the value's form, and
  // buffer.type shows which type that was.
  if (discovered && type == 0) out_ << "  (sent as " << TypeName(buffer.type) << ")\n";
  BeginDriverCall();
  return FinishDriverCall(SendWrite(&session_, address, &buffer));
}

}  // namespace vpihost
