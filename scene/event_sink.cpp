#include "event_sink.h"

#include <exception>
#include <utility>

namespace vipsor {

void EventSink::Create(const Handler& handler) {
  if (!handler || quitRequested_) return;
  Handle(handler);
}

void EventSink::KeyDown(const KeyHandler& handler, Word key, TShiftState shift) {
  if (!handler || quitRequested_) return;
  Handle([&] {
    Word pressed = key;
    handler(pressed, shift);
  });
}

void EventSink::Tick(const Handler& handler) {
  if (!handler || quitRequested_) return;
  // The platform's loop may take a tick first when both wait.
  TakeWaiting();
  if (quitRequested_) return;
  Handle(handler);
}

void EventSink::RequestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  work_.EndLoop();
  if (running_ == 0) DropRedraws();
}

void EventSink::DropRedraws() {
  if (std::exchange(redrawsDropped_, true)) return;
  work_.DropRedraws();
}

template <class Run>
void EventSink::Handle(Run&& run) {
  ++running_;
  try {
    run();
  } catch (const std::exception& error) {
    work_.ShowError(FromUtf8(error.what()));
  } catch (...) {
    work_.ShowError(u"Unknown error");
  }
  --running_;
  AfterEvent();
}

void EventSink::AfterEvent() {
  // A handler inside an error box, or one that the input taken below runs,
  // leaves the order to the event outside it.
  if (running_ > 0 || inEvent_ > 0 || takingInput_) return;
  if (quitRequested_) {
    DropRedraws();
    return;
  }
  // The platform's loop would draw what the handler changed before it takes
  // the input that came meanwhile, a pause's keys and close among it.
  TakeWaiting();
}

void EventSink::TakeWaiting() {
  if (takingInput_) return;
  takingInput_ = true;
  work_.TakeInput();
  takingInput_ = false;
  // A close among the input has dropped the redraw, or will once the handler
  // under way returns.
  if (quitRequested_) return;
  work_.DrawRedraw();
}

}  // namespace vipsor
