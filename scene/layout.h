#pragma once

#include <QRect>
#include <QString>
#include <map>
#include <span>
#include <variant>

#include "colour.h"
#include "form.h"
#include "label.h"
#include "panel.h"
#include "shape.h"

namespace vipsor {

class TForm;

// The layout: the window's own properties and its objects in creation order,
// each with the values it stores. Fields left out take the kind's defaults.
struct FormEntry {
  int left = 0;
  int top = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  TFormBorderStyle borderStyle = bsSingle;
  const char* caption = "";
  TColor color = clBtnFace;
  const char* onCreate = "";
  const char* onKeyDown = "";
};

struct ShapeEntry {
  TShapeType shape = stRectangle;
  TColor brushColor = clWhite;
  TColor penColor = clBlack;
  int penWidth = 1;
  TPenStyle penStyle = psSolid;
};

struct LabelEntry {
  const char* caption = "";  // UTF-8
  const char* fontName = "MS Sans Serif";
  int fontHeight = -11;
  int fontStyle = fsNone;
  TColor fontColor = clWindowText;
  bool transparent = false;
};

struct ImageEntry {
  const char* pictureData = "";  // resource holding the picture's stored data
  bool transparent = false;
  bool proportional = false;
};

struct PanelEntry {
  TColor color = clBtnFace;
  TBevelCut bevelOuter = bvRaised;
  int tabOrder = 0;
};

struct TimerEntry {
  int interval = 1000;
  const char* onTimer = "";
};

struct ObjectEntry {
  const char* name;
  const char* parent;  // "" for the window
  QRect box;
  bool visible = true;
  std::variant<ShapeEntry, LabelEntry, ImageEntry, PanelEntry, TimerEntry> kind;
};

// A whole window: its own properties and its objects.
struct Layout {
  FormEntry window;
  std::span<const ObjectEntry> objects;
};

// The window's handlers by the names the layout gives them.
struct HandlerTable {
  std::map<QString, TForm::Handler> events;   // OnCreate, OnTimer
  std::map<QString, TForm::KeyHandler> keys;  // OnKeyDown
};

// Builds the window and its objects from the layout, binding each handler it
// names and arming each timer as its handler is set. Throws LayoutError for a
// parent, a handler or a picture that is not there.
void ReadLayout(TForm& form, const Layout& layout, const HandlerTable& handlers);

}  // namespace vipsor
