#pragma once

#include <QFont>
#include <QStringList>

#include "colour.h"
#include "control.h"
#include "fonts.h"
#include "property.h"

namespace vipsor {

enum TFontStyle { fsNone = 0, fsBold = 1 };

// A label's font; a change redraws the label and resizes it to its caption.
class TFont : public PropertyGroup {
 public:
  using PropertyGroup::PropertyGroup;
  QString Name() const { return name_; }
  int Height() const { return height_; }
  int Style() const { return style_; }
  TColor Color() const { return color_; }
  void SetName(const QString& name) { Set(name_, name); }
  void SetHeight(int height) { Set(height_, height); }
  void SetStyle(int style) { Set(style_, style); }
  void SetColor(TColor color) { Set(color_, color); }

 private:
  QString name_ = QStringLiteral("MS Sans Serif");
  int height_ = -11;
  int style_ = fsNone;
  TColor color_ = clWindowText;
};

// One or more lines of text; lines are split at CR LF. The label sizes itself
// to its caption whenever the caption or the font changes, hidden or not.
class TLabel : public TControl {
 public:
  static constexpr char kKindName[] = "TLabel";
  explicit TLabel(QObject* owner);

  QString Caption() const { return caption_; }
  void SetCaption(QStringView caption);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { Change(transparent_, transparent); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TColor Color() const { return color_; }
  void SetColor(TColor color) { Change(color_, color); }

  void SetParent(Container* parent) override;
  // Fits the box to the caption, keeping Left and Top.
  void AdjustBounds();

  void Paint(QPainter& painter, const QRect& marked) const override;

 private:
  void FontChanged();
  // The Qt font and its line, made once a changed font is needed: setting a
  // font's name, height and style costs one font, not three.
  const QFont& QtFont() const;

  QString caption_;
  QStringList lines_;
  TFont font_;
  mutable QFont qfont_;
  mutable LineMetrics metrics_;
  mutable bool fontStale_ = true;
  bool transparent_ = false;
  bool autoSize_ = true;
  TColor color_ = clBtnFace;
};

}  // namespace vipsor
