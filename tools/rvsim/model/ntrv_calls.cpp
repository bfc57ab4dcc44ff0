/*
 * Implements each video library function as a pair of lambdas handed to ServeCall, ServeWindowCall
 * or ServeWindowRead. The first lambda renders the arguments as text; the second does the work on
 * the simulator, usually on the window the handle names, and gives the call's result. Setters of
 * the same shape share StoreValue, StoreRect or ChangeState, which differ only in the member
 * pointers or the condition they take. The Unpack adapters and a table built from the
 * VPI_VIDEO_FUNCTIONS list let CallByNumber reach each behaviour by position from one CallArgs.
 * Opening a connection and CloseOwner bump sim.revision when they change the set of windows.
 */
#include "model/ntrv_calls.h"

#include <cstring>

#include "model/fixed_text.h"

namespace rvsim {
namespace {

// The count is reported in a uint8_t, and source indexes are uint8_t, so it is capped: 300 sources
// read as 255, and index checks use the same capped value.
int SourceCountByte(const Simulator& sim) {
  const int count = sim.server.SourceCount();
  return count > 255 ? 255 : count;
}

// Setters of one window field (picture, insertion mode, z-order, colour key)
// share one shape: store the value in the window.
template <typename Value, typename Field>
int32_t StoreValue(Simulator& sim, Owner owner, VideoFunction function, int32_t handle, Value value,
                   Field RvSimWindow::*member) {
  // `member` is a pointer to a field of RvSimWindow, so one template serves every single-value
  // setter. The value is converted to the field's type on store, and the setter always answers 1
  // once it reaches a window.
  return ServeWindowCall(
      sim, owner, VideoFunctionName(function), handle,
      [&] {
        return Numbers({handle, value});
      },
      [&](Simulator&, RvSimWindow& window) {
        window.*member = value;
        return 1;
      });
}

// Position and zoom share one shape: four coordinates stored in the window.
int32_t StoreRect(Simulator& sim, Owner owner, VideoFunction function, int32_t handle,
                  const int16_t (&rect)[4], int16_t RvSimWindow::*const (&fields)[4]) {
  return ServeWindowCall(
      sim, owner, VideoFunctionName(function), handle,
      [&] {
        return Numbers({handle, rect[0], rect[1], rect[2], rect[3]});
      },
      [&](Simulator&, RvSimWindow& window) {
        // The four coordinates go to the four member pointers in the same order, so the caller's
        // `fields` array must follow the argument order.
        for (int i = 0; i < 4; ++i) window.*fields[i] = rect[i];
        return 1;
      });
}

// Motion, still and hide share one shape: the window takes `state` when
// `allowed(window)`.
template <typename Allowed>
int32_t ChangeState(Simulator& sim, Owner owner, VideoFunction function, int32_t handle,
                    int32_t state, Allowed allowed) {
  return ServeWindowCall(
      sim, owner, VideoFunctionName(function), handle, [&] { return Numbers({handle}); },
      [&](Simulator&, RvSimWindow& window) {
        // A refused change answers 0 and leaves the window's state untouched.
        if (!allowed(window)) return 0;
        window.state = state;
        return 1;
      });
}

// A behaviour reached through the generic arguments: one adapter per shape,
// whose template parameter takes only a behaviour of that shape's signature.
template <VideoArgs>
struct Unpack;

// Each specialization adapts the generic CallArgs to one signature. Its Call takes the behaviour
// as a function-pointer template argument, which must match that signature exactly, so listing a
// behaviour under the wrong shape does not compile. The table below instantiates one adapter per
// list entry, in list order, so index i holds the i-th function.
template <>
struct Unpack<VideoArgs::kHostName> {
  template <int32_t (*F)(Simulator&, Owner, const char*, const OpenContext*)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.text, a.context);
  }
};

template <>
struct Unpack<VideoArgs::kHandle> {
  template <int32_t (*F)(Simulator&, Owner, int32_t)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.handle);
  }
};

template <>
struct Unpack<VideoArgs::kCountOut> {
  template <int32_t (*F)(Simulator&, Owner, int32_t, uint8_t*)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.handle, a.count);
  }
};

template <>
struct Unpack<VideoArgs::kSourceOut> {
  template <int32_t (*F)(Simulator&, Owner, int32_t, uint8_t, VideoSourceInfo*)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.handle, a.byte, a.info);
  }
};

template <>
struct Unpack<VideoArgs::kNumber> {
  template <int32_t (*F)(Simulator&, Owner, int32_t, int32_t)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.handle, a.number);
  }
};

template <>
struct Unpack<VideoArgs::kByte> {
  template <int32_t (*F)(Simulator&, Owner, int32_t, uint8_t)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.handle, a.byte);
  }
};

template <>
struct Unpack<VideoArgs::kRect> {
  template <int32_t (*F)(Simulator&, Owner, int32_t, int16_t, int16_t, int16_t, int16_t)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.handle, a.rect[0], a.rect[1], a.rect[2], a.rect[3]);
  }
};

template <>
struct Unpack<VideoArgs::kText> {
  template <int32_t (*F)(Simulator&, Owner, int32_t, const char*)>
  static int32_t Call(Simulator& sim, Owner owner, const CallArgs& a) {
    return F(sim, owner, a.handle, a.text);
  }
};

using ModelCall = int32_t (*)(Simulator&, Owner, const CallArgs&);

// The behaviour of each function, by its position in the list.
constexpr ModelCall kModelCalls[kVideoFunctionCount] = {
#define RVSIM_MODEL_CALL(name, field, type, args) &Unpack<VideoArgs::args>::Call<&Call##field>,
    VPI_VIDEO_FUNCTIONS(RVSIM_MODEL_CALL)
#undef RVSIM_MODEL_CALL
};

}  // namespace

int32_t CallOpenVideoConnection(Simulator& sim, Owner owner, const char* hostName,
                                const OpenContext* context) {
  // Unlike the window calls this passes the host name to the gate, which fault rules scoped to a
  // host need, and has no window to look up yet.
  return ServeCall(
      sim, owner, hostName, VideoFunctionName(VideoFunction::OpenVideoConnection),
      [&] { return QuoteText(hostName); },
      [&](Simulator& s) {
        const int32_t handle = s.server.Open(hostName, owner, context);
        // -1 is the server's refusal; only an opened connection changes the wall, so only then
        // does the revision move.
        if (handle != -1) ++s.revision;
        return handle;
      });
}

int32_t CallCloseVideoConnection(Simulator& sim, Owner owner, int32_t handle) {
  // The window argument is unused: the lookup only checks that the handle names a window, and the
  // server closes it by handle and owner.
  return ServeWindowCall(
      sim, owner, VideoFunctionName(VideoFunction::CloseVideoConnection), handle,
      [&] { return Numbers({handle}); },
      [&](Simulator& s, RvSimWindow&) { return s.server.Close(handle, owner) ? 1 : 0; });
}

int32_t CallGetNumVideoSources(Simulator& sim, Owner owner, int32_t handle, uint8_t* count) {
  return ServeWindowRead(
      sim, owner, VideoFunctionName(VideoFunction::GetNumVideoSources), handle,
      [&] { return Numbers({handle}); },
      [&](const Simulator& s, const RvSimWindow&) {
        // A null out-pointer answers 0 instead of writing.
        if (count == nullptr) return 0;
        *count = static_cast<uint8_t>(SourceCountByte(s));
        return 1;
      });
}

int32_t CallGetVideoSourceInfo(Simulator& sim, Owner owner, int32_t handle, uint8_t index,
                               VideoSourceInfo* info) {
  return ServeWindowRead(
      sim, owner, VideoFunctionName(VideoFunction::GetVideoSourceInfo), handle,
      [&] {
        return Numbers({handle, index});
      },
      [&](const Simulator& s, const RvSimWindow&) {
        // The index is checked against the capped count, so a source past 255 is never reached.
        if (info == nullptr || index >= SourceCountByte(s)) return 0;
        const SourceEntry& source = s.server.Source(index);
        // The struct is zeroed first, so a source name too long for `info->name` (which
        // StoreWholeText then leaves alone) reads as an empty name, not leftover bytes.
        std::memset(info, 0, sizeof *info);
        info->id = source.id;
        StoreWholeText(info->name, source.name.c_str());
        return 1;
      });
}

int32_t CallSelectVideoSource(Simulator& sim, Owner owner, int32_t handle, int32_t sourceId) {
  return ServeWindowCall(
      sim, owner, VideoFunctionName(VideoFunction::SelectVideoSource), handle,
      [&] {
        return Numbers({handle, sourceId});
      },
      [&](Simulator& s, RvSimWindow& window) {
        // An unknown id answers 0 and leaves the window's selection unchanged.
        const SourceEntry* source = s.server.SourceById(sourceId);
        if (source == nullptr) return 0;
        window.sourceId = source->id;
        StoreWholeText(window.sourceName, source->name.c_str());
        return 1;
      });
}

// Shows the selected source live; a window with none has nothing to show.
int32_t CallMotionVideo(Simulator& sim, Owner owner, int32_t handle) {
  // A sourceId of -1 marks a window with no source selected, so it cannot go live.
  return ChangeState(sim, owner, VideoFunction::MotionVideo, handle, RVSIM_LIVE,
                     [](const RvSimWindow& window) { return window.sourceId != -1; });
}

// Freezes the picture a window shows; a hidden window has none to freeze.
int32_t CallStillVideo(Simulator& sim, Owner owner, int32_t handle) {
  return ChangeState(sim, owner, VideoFunction::StillVideo, handle, RVSIM_STILL,
                     [](const RvSimWindow& window) { return window.state != RVSIM_HIDDEN; });
}

int32_t CallHideVideo(Simulator& sim, Owner owner, int32_t handle) {
  // Hiding is allowed from any state, so this answers 1 for any window the handle names.
  return ChangeState(sim, owner, VideoFunction::HideVideo, handle, RVSIM_HIDDEN,
                     [](const RvSimWindow&) { return true; });
}

int32_t CallSetVideoPosition(Simulator& sim, Owner owner, int32_t handle, int16_t x, int16_t y,
                             int16_t width, int16_t height) {
  // Static, so the member-pointer table is built once and outlives each call that passes it by
  // reference.
  static int16_t RvSimWindow::*const fields[4] = {&RvSimWindow::x, &RvSimWindow::y,
                                                  &RvSimWindow::width, &RvSimWindow::height};
  return StoreRect(sim, owner, VideoFunction::SetVideoPosition, handle, {x, y, width, height},
                   fields);
}

int32_t CallSetZOrder(Simulator& sim, Owner owner, int32_t handle, int32_t zOrder) {
  return StoreValue(sim, owner, VideoFunction::SetZOrder, handle, zOrder, &RvSimWindow::zOrder);
}

// A caption that does not fit the window's title is refused, not cut.
int32_t CallSetVideoCaption(Simulator& sim, Owner owner, int32_t handle, const char* caption) {
  // The caption is quoted after the handle, so the arguments read as "handle,\"caption\"".
  const auto arguments = [&] { return Numbers({handle}) + "," + QuoteText(caption); };
  return ServeWindowCall(sim, owner, VideoFunctionName(VideoFunction::SetVideoCaption), handle,
                         arguments, [&](Simulator&, RvSimWindow& window) {
                           // A null caption answers false, as does one that does not fit the
                           // window's caption field with its NUL, leaving the old caption.
                           if (caption == nullptr) return false;
                           return StoreWholeText(window.caption, caption);
                         });
}

int32_t CallSetZoom(Simulator& sim, Owner owner, int32_t handle, int16_t x, int16_t y,
                    int16_t width, int16_t height) {
  static int16_t RvSimWindow::*const fields[4] = {
      &RvSimWindow::zoomX, &RvSimWindow::zoomY, &RvSimWindow::zoomWidth, &RvSimWindow::zoomHeight};
  return StoreRect(sim, owner, VideoFunction::SetZoom, handle, {x, y, width, height}, fields);
}

int32_t CallSetBrightness(Simulator& sim, Owner owner, int32_t handle, uint8_t value) {
  return StoreValue(sim, owner, VideoFunction::SetBrightness, handle, value,
                    &RvSimWindow::brightness);
}

int32_t CallSetContrast(Simulator& sim, Owner owner, int32_t handle, uint8_t value) {
  return StoreValue(sim, owner, VideoFunction::SetContrast, handle, value, &RvSimWindow::contrast);
}

int32_t CallSetSaturation(Simulator& sim, Owner owner, int32_t handle, uint8_t value) {
  return StoreValue(sim, owner, VideoFunction::SetSaturation, handle, value,
                    &RvSimWindow::saturation);
}

int32_t CallSetHue(Simulator& sim, Owner owner, int32_t handle, uint8_t value) {
  return StoreValue(sim, owner, VideoFunction::SetHue, handle, value, &RvSimWindow::hue);
}

int32_t CallColorKey(Simulator& sim, Owner owner, int32_t handle, int32_t color) {
  return StoreValue(sim, owner, VideoFunction::ColorKey, handle, color, &RvSimWindow::colorKey);
}

int32_t CallInsertionMode(Simulator& sim, Owner owner, int32_t handle, uint8_t mode) {
  return StoreValue(sim, owner, VideoFunction::InsertionMode, handle, mode,
                    &RvSimWindow::insertionMode);
}

bool IsVideoFunction(int function) {
  return function >= 0 && function < kVideoFunctionCount;
}

int32_t CallByNumber(Simulator& sim, Owner owner, int function, const CallArgs& args) {
  // Checked before indexing the table, so a negative or too-large position can't read past it.
  if (!IsVideoFunction(function)) return 0;
  return kModelCalls[function](sim, owner, args);
}

int CloseOwner(Simulator& sim, Owner owner) {
  // This path does not go through the Serve helpers, so it takes the simulator's lock itself for
  // the close and the revision bump together.
  ChangeLock lock(sim);
  const int closed = sim.server.CloseAllOf(owner);
  // The revision moves only when at least one window closed, so an owner with none leaves readers
  // of the wall undisturbed.
  if (closed > 0) ++sim.revision;
  return closed;
}

}  // namespace rvsim
