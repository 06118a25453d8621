#pragma once

#include <functional>

#include "keys.h"
#include "text.h"

namespace vipsor {

// What a platform can do with the work that waits in its queue. EventSink
// decides when each is done, so that every platform keeps one order.
class WaitingWork {
 public:
  // Hands every waiting key press and other input to its handler now; the
  // waiting redraw is held back meanwhile, and no timer's tick is taken.
  virtual void TakeInput() = 0;
  // Draws the waiting redraw now, if there is one.
  virtual void DrawRedraw() = 0;
  // Ends the event loop, and any loop inside it, at its next fetch.
  virtual void EndLoop() = 0;
  // Drops the waiting redraw, and draws nothing from now on.
  virtual void DropRedraws() = 0;
  // The error box, with the message of an error that left a handler. Its
  // own loop may run further handlers before it returns.
  virtual void ShowError(TextView message) = 0;

 protected:
  ~WaitingWork() = default;
};

// Where the window's events reach the game's handlers, one at a time: input
// waiting comes before the waiting redraw, and the redraw before a timer's
// tick, also right after a handler returns. Once the quit request has been
// made, nothing more is handled and what waits is dropped. An error that
// leaves a handler goes to the error box, and the game goes on.
class EventSink {
 public:
  using Handler = std::function<void()>;
  using KeyHandler = std::function<void(Word& Key, TShiftState Shift)>;

  explicit EventSink(WaitingWork& work) : work_(work) {}
  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;

  void Create(const Handler& handler);
  void KeyDown(const KeyHandler& handler, Word key, TShiftState shift);
  void Tick(const Handler& handler);

  // The loop ends; a handler under way still runs to its end, and what it
  // forces onto the screen is still drawn.
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }
  // A handler runs, or waiting input is being taken.
  bool Busy() const { return running_ > 0 || takingInput_; }

  // Brackets the platform's handling of one event it fetched, where more
  // than a handler belongs to it: Alt+F4 asks for the close after its
  // key-down, before anything else is taken. What waits is taken once all
  // of it is done.
  class OneEvent {
   public:
    explicit OneEvent(EventSink& sink) : sink_(sink) { ++sink_.inEvent_; }
    ~OneEvent() {
      --sink_.inEvent_;
      sink_.AfterEvent();
    }
    OneEvent(const OneEvent&) = delete;
    OneEvent& operator=(const OneEvent&) = delete;

   private:
    EventSink& sink_;
  };

 private:
  template <class Run>
  void Handle(Run&& run);
  void AfterEvent();
  void DropRedraws();
  // The work that waits after an event, or before a tick: input, then the redraw.
  void TakeWaiting();

  WaitingWork& work_;
  int running_ = 0;  // handlers under way, one inside another behind an error box
  int inEvent_ = 0;
  bool takingInput_ = false;
  bool quitRequested_ = false;
  bool redrawsDropped_ = false;
};

}  // namespace vipsor
