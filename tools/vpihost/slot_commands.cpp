// Console commands that run one slot on the current station.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "vpihost/banner_text.h"
#include "vpihost/block_view.h"
#include "vpihost/browse_user.h"
#include "vpihost/console.h"
#include "vpihost/init_file.h"
#include "vpihost/result_names.h"

namespace vpihost {

LineOutcome Console::Station(const CommandLine& line) {
  if (line.args.size() > 1) return InputError("usage: station [N]");
  if (!line.args.empty()) {
    long long number = 0;
    if (!ParseInteger(line.args[0], 0, kMaxStation, &number)) {
      return InputError("station: \"" + line.args[0] + "\" is not a station number (0-999)");
    }
    // SelectStation refuses while the instance size is unknown, so before "info" the line below
    // still shows the old station, or -1 if none was selected.
    session_.SelectStation(static_cast<int>(number));
  }
  out_ << "station " << session_.station() << ": block of " << session_.instanceSize()
       << " bytes, file " << InitFileName(session_.station()) << "\n";
  return LineOutcome::kDone;
}

LineOutcome Console::SimpleSlot(uint32_t slot) {
  BeginDriverCall();
  // These slots take no request, so a null pointer goes with the call.
  return FinishDriverCall(session_.Call(slot, nullptr));
}

LineOutcome Console::ColdStart(const CommandLine& line) {
  if (!line.args.empty()) return InputError("usage: coldstart");
  const LineOutcome outcome = SimpleSlot(kSlotColdStart);
  // The hint appears only when the slot failed and the station's file cannot be opened in the
  // working directory.
  if (last_.result != VPI_OK && !std::ifstream(InitFileName(session_.station())).good()) {
    out_ << "  hint: there is no " << InitFileName(session_.station())
         << " here; \"init\" writes one naming the simulator\n";
  }
  return outcome;
}

LineOutcome Console::WarmStart(const CommandLine& line) {
  if (!line.args.empty()) return InputError("usage: warmstart");
  return SimpleSlot(kSlotWarmStart);
}

LineOutcome Console::ClosePorts(const CommandLine& line) {
  if (!line.args.empty()) return InputError("usage: close");
  return SimpleSlot(kSlotClosePorts);
}

LineOutcome Console::CloseComm(const CommandLine& line) {
  if (!line.args.empty()) return InputError("usage: closecomm");
  return SimpleSlot(kSlotCloseComm);
}

LineOutcome Console::Info(const CommandLine& line) {
  if (!line.args.empty()) return InputError("usage: info");
  VpiDriverInfo info{};
  BeginDriverCall();
  // QueryInfo also records the instance size that station selection needs.
  const LineOutcome outcome = FinishDriverCall(session_.QueryInfo(&info));
  if (last_.result != VPI_OK) return outcome;
  // 16 bytes hold "0x", eight hex digits and the terminator; 255 prints as 0x000000FF.
  char dword[16];
  std::snprintf(dword, sizeof dword, "0x%08X", static_cast<unsigned>(info.infoDword));
  out_ << "  title \"" << (info.title != nullptr ? info.title : "") << "\"\n"
       << "  driverCode " << info.driverCode << "  instanceSize " << info.instanceSize
       << "  infoCode " << info.infoCode << "  infoWordA " << info.infoWordA << "  infoWordB "
       << info.infoWordB << "  infoDword " << dword << "\n";
  if (info.banner != nullptr) out_ << BannerToTerminal(info.banner, settings_.ascii);
  return outcome;
}

LineOutcome Console::Browse(const CommandLine& line) {
  if (line.args.size() > 1) return InputError("usage: browse [NAME | cancel]");
  const std::string name = line.args.empty() ? std::string() : line.args[0];
  const bool model = libraries_.hasDialogModel;
  // Without the model a given name cannot be applied, so the user is told to pick in the driver's
  // dialog.
  if (!model && !name.empty()) out_ << "  note: the driver shows its own dialog; pick there\n";
  BrowseUser user(libraries_.dialogModel, out_, settings_.interactive, name);
  // A dialog user is installed only when the model exists and there is either a name to pick or an
  // interactive session.
  const bool someone = model && (settings_.interactive || !name.empty());
  if (someone) libraries_.dialogModel.setUser(&BrowseUser::Act, &user);
  // The driver writes the chosen address into this zeroed buffer.
  char address[kBrowseBufferSize] = {};
  VpiRequest request{};
  request.addressText = address;
  BeginDriverCall();
  const int32_t result = session_.Call(kSlotBrowse, &request);
  // Removed right after the call, so the model never keeps a pointer to the local `user`.
  if (someone) libraries_.dialogModel.setUser(nullptr, nullptr);
  const LineOutcome outcome = FinishDriverCall(result);
  if (result == VPI_OK) {
    last_.hasValue = true;
    // The value runs to the first NUL, or fills the whole buffer when there is none.
    last_.value.assign(address, std::find(address, address + sizeof address, '\0'));
    out_ << "  value \"" << last_.value << "\"\n";
  }
  return outcome;
}

LineOutcome Console::Parse(const CommandLine& line) {
  if (line.args.size() != 2) return InputError("usage: parse ADDRESS TYPE");
  std::string error;
  if (!AddressUsable(line.args[0], &error)) return InputError(error);
  int32_t type = 0;
  if (!ParseTypeCode(line.args[1], &type)) {
    return InputError("parse: \"" + line.args[1] +
                      "\" is no data type (1 5 6 7, INT16 INT32 FLAG TEXT)");
  }
  VpiRequest request{};
  BeginDriverCall();
  // The fields are printed even when the call failed, from the zeroed request and whatever the
  // driver wrote into it.
  const LineOutcome outcome = FinishDriverCall(session_.Parse(line.args[0], type, &request));
  out_ << "  valueType " << request.valueType << "  parseCode " << request.parseCode
       << "  parseInfo " << request.parseInfo1 << " " << request.parseInfo2 << " "
       << request.parseInfo3;
  // Shown only when the block has the size of this build's DriverData.
  if (const DriverData* data = session_.Data()) {
    out_ << "  block address \"" << FieldText(data->address, kAddressSize) << "\"";
  }
  out_ << "\n";
  return outcome;
}

}  // namespace vpihost
