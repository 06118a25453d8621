#pragma once

namespace vipsor {

class TControl;

// What the game rules need of the shell beyond the scene's properties.
class GameHost {
 public:
  virtual ~GameHost() = default;
  // Draws the object, and for a label of the window everything waiting to be
  // drawn, before returning.
  virtual void Repaint(TControl& object) = 0;
  // Holds the whole program still.
  virtual void Pause(int milliseconds) = 0;
  // Asks for the end of the game; returns at once.
  virtual void Close() = 0;
};

}  // namespace vipsor
