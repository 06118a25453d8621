#include "gamepads.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <type_traits>

#include "scene/keys.h"
#include "sdl_library.h"

namespace vipsor {

Q_LOGGING_CATEGORY(lcGamepad, "vipsor.gamepad", QtWarningMsg)

namespace {

// Past half its range, either way; SDL's y axis grows downwards.
constexpr int kHalfRange = 16384;

// The header names a pad by SDL's id without SDL's headers.
static_assert(std::is_same_v<SDL_JoystickID, qint32>);

}  // namespace

struct Gamepads::Pad {
  SDL_GameController* controller;
  SDL_JoystickID id;
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  Sint16 stickX = 0;
  Sint16 stickY = 0;
  HeldKeys keys;
};

std::unique_ptr<Gamepads> Gamepads::Start(GamepadHost& host, KeyRepeat repeat, Clock clock) {
  QString problem;
  std::unique_ptr<SdlLibrary> sdl = SdlLibrary::Load(problem);
  if (!sdl) {
    qCInfo(lcGamepad, "No gamepads: %s", qPrintable(problem));
    return nullptr;
  }
  // SDL would otherwise take SIGINT and SIGTERM, by which the session ends.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    qCInfo(lcGamepad, "No gamepads: %s", sdl->GetError());
    return nullptr;
  }
  return std::unique_ptr<Gamepads>(new Gamepads(std::move(sdl), host, repeat, std::move(clock)));
}

Gamepads::Gamepads(std::unique_ptr<SdlLibrary> sdl, GamepadHost& host, KeyRepeat repeat, Clock clock)
    : sdl_(std::move(sdl)),
      host_(host),
      repeat_(repeat),
      clock_(clock ? std::move(clock) : Clock([this] { return steady_.elapsed(); })) {
  steady_.start();
  // A waiting tick comes after what the pads did before it, as after keys.
  host_.SetInputPoll([this] {
    if (!pads_.empty()) Poll();
  });
  connect(&pollTimer_, &QTimer::timeout, this, &Gamepads::Poll);
  pollTimer_.start(kIdlePollInterval);
}

Gamepads::~Gamepads() {
  host_.SetInputPoll({});
  for (const Pad& pad : pads_) sdl_->GameControllerClose(pad.controller);
  // All of SDL, its hints included, which would outlive the library.
  sdl_->Quit();
}

void Gamepads::Poll() {
  // A key handler's error box runs a loop of its own, whose timers would poll again.
  if (polling_) return;
  const QScopedValueRollback<bool> guard(polling_, true);
  const qint64 now = clock_();
  SDL_Event event;
  while (sdl_->PollEvent(&event)) Handle(event, now);
  Repeat(now);
  const int interval = pads_.empty() ? kIdlePollInterval : kPadPollInterval;
  if (pollTimer_.interval() != interval) pollTimer_.start(interval);
}

int Gamepads::Count() const {
  return static_cast<int>(pads_.size());
}

void Gamepads::Handle(const SDL_Event& event, qint64 now) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = Find(event.cbutton.which); pad && event.cbutton.button < pad->buttons.size()) {
        pad->buttons[event.cbutton.button] = event.cbutton.state == SDL_PRESSED;
        PressAndRelease(*pad, now);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = Find(event.caxis.which)) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
        PressAndRelease(*pad, now);
      }
      break;
    default:
      break;
  }
}

void Gamepads::Open(int deviceIndex) {
  SDL_GameController* const controller = sdl_->GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    qCInfo(lcGamepad, "Gamepad %d cannot be opened: %s", deviceIndex, sdl_->GetError());
    return;
  }
  const SDL_JoystickID id = sdl_->JoystickInstanceID(sdl_->GameControllerGetJoystick(controller));
  if (Find(id)) {
    // Opened twice: SDL counts the opens, and one close is enough for this one.
    sdl_->GameControllerClose(controller);
    return;
  }
  qCInfo(lcGamepad, "Gamepad connected: %s", sdl_->GameControllerName(controller));
  pads_.push_back({.controller = controller, .id = id, .keys = HeldKeys(repeat_)});
}

void Gamepads::Close(SDL_JoystickID id) {
  const auto pad = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  if (pad == pads_.end()) return;
  qCInfo(lcGamepad, "Gamepad disconnected: %s", sdl_->GameControllerName(pad->controller));
  // Its held keys go with it.
  sdl_->GameControllerClose(pad->controller);
  pads_.erase(pad);
}

Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
  const auto pad = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  return pad == pads_.end() ? nullptr : &*pad;
}

void Gamepads::PressAndRelease(Pad& pad, qint64 now) {
  // The controls that hold each key, in the order of the key table.
  static_assert(HeldKeys::kKeys == HeldKeys::Keys{VK_LEFT, VK_UP, VK_RIGHT},
                "the pad's controls follow the keys");
  const HeldKeys::Held held = {
      pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] || pad.stickX < -kHalfRange,
      pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] || pad.buttons[SDL_CONTROLLER_BUTTON_A] ||
          pad.stickY < -kHalfRange,
      pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] || pad.stickX > kHalfRange,
  };
  pad.keys.Hold(held, now, [this](Word key) { host_.PressKey(key); });
}

void Gamepads::Repeat(qint64 now) {
  for (Pad& pad : pads_) pad.keys.Repeat(now, [this](Word key) { host_.PressKey(key); });
}

}  // namespace vipsor
