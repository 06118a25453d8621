#pragma once

#include <memory>
#include <vector>

#include "colour.h"
#include "control.h"
#include "platform.h"
#include "property.h"
#include "text.h"

namespace vipsor {

enum TFontStyle { fsNone = 0, fsBold = 1 };

// A label's font; a change redraws the label and resizes it to its caption.
class TFont : public PropertyGroup {
 public:
  using PropertyGroup::PropertyGroup;
  const Text& Name() const { return name_; }
  int Height() const { return height_; }
  int Style() const { return style_; }
  TColor Color() const { return color_; }
  void SetName(TextView name) { Set(name_, Text(name)); }
  void SetHeight(int height) { Set(height_, height); }
  void SetStyle(int style) { Set(style_, style); }
  void SetColor(TColor color) { Set(color_, color); }

 private:
  Text name_ = u"MS Sans Serif";
  int height_ = -11;
  int style_ = fsNone;
  TColor color_ = clWindowText;
};

// One or more lines of text; lines are split at CR LF. The label sizes itself
// to its caption whenever the caption or the font changes, hidden or not.
class TLabel : public TControl {
 public:
  static constexpr char kKindName[] = "TLabel";
  explicit TLabel(Owner& owner);

  const Text& Caption() const { return caption_; }
  void SetCaption(TextView caption);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { Change(transparent_, transparent); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // The background: the parent's colour until one of its own is set.
  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }

  // Fits the box to the caption, keeping Left and Top.
  void AdjustBounds();

  void Paint(Canvas& canvas, const Rect& marked) const override;

 private:
  void FontChanged();
  // The face and its line, made once a changed font is needed: setting a
  // font's name, height and style costs one face, not three.
  const TypeFace& Face() const;

  Text caption_;
  std::vector<Text> lines_;
  TFont font_;
  mutable std::shared_ptr<const TypeFace> face_;
  mutable LineMetrics metrics_;
  bool transparent_ = false;
  bool autoSize_ = true;
  bool parentColor_ = true;
  TColor color_ = clBtnFace;
};

}  // namespace vipsor
