#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "colour.h"
#include "form.h"
#include "geometry.h"
#include "label.h"
#include "panel.h"
#include "shape.h"

namespace vipsor {

class TForm;

// The layout: the window's own properties and its objects in creation order,
// each with the values it stores. A property a row leaves out keeps the
// default its kind gives it; a handler name left out binds no handler.
// Texts are UTF-8.
struct FormEntry {
  std::optional<int> left = std::nullopt;
  std::optional<int> top = std::nullopt;
  std::optional<int> clientWidth = std::nullopt;
  std::optional<int> clientHeight = std::nullopt;
  std::optional<TFormBorderStyle> borderStyle = std::nullopt;
  std::optional<const char*> caption = std::nullopt;
  std::optional<TColor> color = std::nullopt;
  const char* onCreate = "";
  const char* onKeyDown = "";
};

struct ShapeEntry {
  std::optional<TShapeType> shape = std::nullopt;
  std::optional<TColor> brushColor = std::nullopt;
  std::optional<TColor> penColor = std::nullopt;
  std::optional<int> penWidth = std::nullopt;
  std::optional<TPenStyle> penStyle = std::nullopt;
};

struct LabelEntry {
  std::optional<const char*> caption = std::nullopt;
  std::optional<const char*> fontName = std::nullopt;
  std::optional<int> fontHeight = std::nullopt;
  std::optional<int> fontStyle = std::nullopt;
  std::optional<TColor> fontColor = std::nullopt;
  std::optional<bool> transparent = std::nullopt;
};

struct ImageEntry {
  const char* pictureData = nullptr;  // built-in data holding the picture's stored data
  std::optional<bool> transparent = std::nullopt;
  std::optional<bool> proportional = std::nullopt;
};

struct PanelEntry {
  std::optional<TColor> color = std::nullopt;
  std::optional<TBevelCut> bevelOuter = std::nullopt;
  std::optional<int> tabOrder = std::nullopt;
};

struct TimerEntry {
  std::optional<int> interval = std::nullopt;
  const char* onTimer = "";
};

struct ObjectEntry {
  const char* name;
  const char* parent;  // "" for the window
  Rect box;
  std::optional<bool> visible = std::nullopt;
  std::variant<ShapeEntry, LabelEntry, ImageEntry, PanelEntry, TimerEntry> kind;
};

// A whole window: its own properties and its objects.
struct Layout {
  FormEntry window;
  std::span<const ObjectEntry> objects;
};

// The window's handlers by the names the layout gives them.
struct HandlerTable {
  std::map<std::string, TForm::Handler, std::less<>> events;   // OnCreate, OnTimer
  std::map<std::string, TForm::KeyHandler, std::less<>> keys;  // OnKeyDown
};

// Builds the window and its objects from the layout, binding each handler it
// names and arming each timer as its handler is set. Throws LayoutError for a
// parent, a handler or a picture that is not there. Returns the handlers of
// the table that no row binds.
std::vector<std::string> ReadLayout(TForm& form, const Layout& layout, const HandlerTable& handlers);

// A window that reads its layout before a window derived from it makes its
// members, so that each member can find its object as it is initialized.
class LayoutForm : public TForm {
 protected:
  LayoutForm(Platform& platform, const Layout& layout, const HandlerTable& handlers)
      : TForm(platform), unbound_(ReadLayout(*this, layout, handlers)) {}

  // Throws LayoutError for a handler of the window that no row of its layout
  // binds; a window derived from this one calls it once its members have
  // found their objects.
  void CheckEveryHandlerBound() const;

 private:
  std::vector<std::string> unbound_;
};

}  // namespace vipsor
