#pragma once

#include <SDL.h>

namespace vipsor {

// Plugs in a virtual pad with every button and axis of SDL's game-controller
// layout and opens it; null when SDL refuses, SDL_GetError says why.
inline SDL_Joystick* PlugInVirtualPad(Uint16 vendor = 0, Uint16 product = 0) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.vendor_id = vendor;
  desc.product_id = product;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Virtual pad";
  return SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
}

}  // namespace vipsor
