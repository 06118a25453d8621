// The player's bird: a seagull flying left, six frames of one wing beat.
// Frame 1 is the one the game shows; the far wing is raised up and back,
// the near wing hangs down in front.

#include "drawings.h"
#include "quantize.h"
#include "raster.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace vipsor {
namespace {

constexpr int kWidth = 110;
constexpr int kHeight = 53;
constexpr int kFrames = 6;
constexpr int kTransparent[kFrames] = {240, 243, 245, 242, 245, 243};
const QRgb kBlue = qRgb(0, 0, 255);

const QColor kOutline(112, 108, 130);
const QColor kWhite(252, 250, 255);
const QColor kLilac(226, 220, 240);
const QColor kGrey(196, 196, 210);
const QColor kWingGrey(174, 176, 194);
const QColor kTipGrey(78, 78, 92);

// A gull's wing seen from the side: the arm runs from the shoulder to the
// wrist, the hand with its long primaries from the wrist to the tip. Both
// are given as vectors on the picture, so they shorten naturally when the
// wing swings through the level position towards or away from us.
struct WingPose {
  QPointF shoulder;
  QPointF arm;
  QPointF hand;
  double chord;  // depth of the wing at the shoulder
};

QPointF Unit(QPointF v) {
  const double n = std::hypot(v.x(), v.y());
  return n > 0 ? v / n : v;
}

double Length(QPointF v) {
  return std::hypot(v.x(), v.y());
}

// The leading edge faces forward, which for this bird is to the left.
QPointF LeadingNormal(QPointF dir) {
  QPointF n(dir.y(), -dir.x());
  if (n.x() > 0 || (n.x() == 0 && n.y() > 0)) n = -n;
  return n;
}

struct WingGeometry {
  QPointF shoulder, wrist, tip;
  QPointF armDir, handDir;
  QPointF armLead, handLead, wristLead;  // normals towards the leading edge
  QPainterPath outline;
};

WingGeometry GeometryOf(const WingPose& w) {
  WingGeometry g;
  g.armDir = Unit(w.arm);
  g.handDir = Unit(w.hand);
  g.armLead = LeadingNormal(g.armDir);
  g.handLead = LeadingNormal(g.handDir);
  g.wristLead = Unit(g.armLead + g.handLead);
  g.shoulder = w.shoulder;
  g.wrist = g.shoulder + w.arm;
  g.tip = g.wrist + w.hand;
  const double armLength = Length(w.arm), handLength = Length(w.hand);

  const double c = w.chord;
  QPainterPath& p = g.outline;
  const QPointF lead0 = g.shoulder + g.armLead * 0.3 * c;
  const QPointF leadW = g.wrist + g.wristLead * 0.3 * c;
  p.moveTo(lead0);
  p.cubicTo(lead0 + g.armDir * armLength * 0.4, leadW - g.armDir * armLength * 0.3, leadW);
  p.cubicTo(leadW + g.handDir * handLength * 0.45 + g.handLead * 0.12 * c,
            g.tip - g.handDir * handLength * 0.25 + g.handLead * 0.06 * c, g.tip);

  // Primaries: scallops from the tip back to the wrist, deepening inwards.
  const int primaries = 5;
  QPointF prev = g.tip;
  for (int k = 1; k <= primaries; ++k) {
    const double f = double(k) / primaries;
    const QPointF at = g.tip - g.handDir * handLength * f - g.handLead * (0.05 + 0.65 * std::pow(f, 0.8)) * c;
    const QPointF bulge = (prev + at) / 2 - g.handLead * 0.13 * c + g.handDir * 0.6;
    p.quadTo(bulge, at);
    prev = at;
  }
  // Secondaries along the arm, shorter scallops.
  const int secondaries = 3;
  const QPointF trailW = g.wrist - g.wristLead * 0.7 * c;
  const QPointF trailS = g.shoulder - g.armLead * 0.7 * c;
  p.lineTo(trailW);
  prev = trailW;
  for (int k = 1; k <= secondaries; ++k) {
    const QPointF at = trailW + (trailS - trailW) * (double(k) / secondaries);
    p.quadTo((prev + at) / 2 - g.armLead * 0.10 * c, at);
    prev = at;
  }
  // Left open: filling closes it anyway, and the stroke must not draw a
  // line across the root where the wing grows out of the body.
  return g;
}

void PaintWing(QPainter& p, const WingPose& w, const QColor& top, const QColor& under, const QColor& tip,
               double tipFrom) {
  const WingGeometry g = GeometryOf(w);
  const double c = w.chord;
  const double handLength = Length(w.hand);

  QLinearGradient shade(g.wrist + g.wristLead * 0.4 * c, g.wrist - g.wristLead * 0.8 * c);
  shade.setColorAt(0, top);
  shade.setColorAt(1, under);
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawPath(g.outline);

  p.save();
  p.setClipPath(g.outline);
  // Dark primaries beyond a line across the hand, with a pale "mirror"
  // spot near the tip as gulls have.
  const QPointF from = g.wrist + g.handDir * handLength * tipFrom;
  const QPointF across = g.handLead * 3.0 * c;
  QPainterPath tipArea;
  tipArea.moveTo(from + across);
  tipArea.lineTo(from + across + g.handDir * handLength);
  tipArea.lineTo(from - across + g.handDir * handLength);
  tipArea.lineTo(from - across - g.handDir * 0.15 * handLength);
  tipArea.closeSubpath();
  p.setBrush(tip);
  p.drawPath(tipArea);
  p.setBrush(QColor(232, 232, 242));
  p.drawEllipse(g.tip - g.handDir * handLength * 0.16 - g.handLead * 0.08 * c, 1.6, 1.3);

  // Coverts: a soft lighter band along the leading edge of the arm.
  p.setPen(QPen(QColor(255, 255, 255, 120), 0.22 * c, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(g.shoulder + g.armLead * 0.12 * c, g.wrist + g.wristLead * 0.1 * c);
  p.restore();

  p.setPen(QPen(kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(g.outline);
}

void PaintBody(QPainter& p) {
  // Feet first: they trail under the tail, partly hidden by it.
  const QColor orange(240, 136, 36), darkOrange(196, 92, 20);
  for (const QPointF& off : {QPointF(4.0, -1.4), QPointF(0, 0)}) {
    p.setPen(QPen(darkOrange, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(74, 36.0) + off, QPointF(83, 40.0) + off);
    QPainterPath web;  // webbed foot, toes pointing back
    web.moveTo(QPointF(82, 38.6) + off);
    web.lineTo(QPointF(89.5, 38.4) + off);
    web.lineTo(QPointF(88.5, 43.6) + off);
    web.closeSubpath();
    p.setPen(QPen(darkOrange, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(orange);
    p.drawPath(web);
  }

  QPainterPath body;
  body.moveTo(15, 23.5);
  body.cubicTo(30, 21.0, 58, 21.5, 80, 26.0);  // back
  body.lineTo(97, 27.2);                       // tail, upper side
  body.lineTo(95.5, 30.0);
  body.lineTo(97, 32.6);                         // slight fork
  body.cubicTo(84, 34.5, 66, 41.0, 40, 40.0);    // belly
  body.cubicTo(27, 39.5, 15, 36.5, 11.6, 31.0);  // chest and throat
  body.cubicTo(10.5, 27.0, 12.0, 24.2, 15, 23.5);
  body.closeSubpath();
  QPainterPath head;
  head.addEllipse(QPointF(18.5, 27.2), 7.8, 7.4);
  const QPainterPath bird = body.united(head).simplified();
  QLinearGradient shade(0, 21, 0, 41);
  shade.setColorAt(0, kWhite);
  shade.setColorAt(0.55, kLilac);
  shade.setColorAt(1, kGrey);
  p.setPen(QPen(kOutline, 0.9));
  p.setBrush(shade);
  p.drawPath(bird);

  // The head a little brighter than the body.
  QRadialGradient headShade(QPointF(19, 26), 8);
  headShade.setColorAt(0, kWhite);
  headShade.setColorAt(1, QColor(kWhite.red(), kWhite.green(), kWhite.blue(), 0));
  p.setPen(Qt::NoPen);
  p.setBrush(headShade);
  p.drawEllipse(QPointF(19, 26.5), 7.5, 6.5);

  // Beak: yellow, orange at the tip, with the red spot on the lower half.
  QPainterPath beak;
  beak.moveTo(12.6, 26.2);
  beak.cubicTo(9.5, 26.6, 7.0, 27.4, 5.0, 28.9);
  beak.lineTo(5.0, 30.1);
  beak.cubicTo(7.5, 30.6, 10.0, 31.2, 12.8, 31.3);
  beak.closeSubpath();
  QLinearGradient beakShade(5, 0, 13, 0);
  beakShade.setColorAt(0, QColor(244, 150, 24));
  beakShade.setColorAt(1, QColor(252, 214, 52));
  p.setPen(QPen(QColor(176, 104, 10), 0.7));
  p.setBrush(beakShade);
  p.drawPath(beak);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(222, 60, 30));
  p.drawEllipse(QPointF(8.6, 30.0), 1.0, 0.7);

  // Eye: a small black dot with a dark brow line above.
  p.setBrush(QColor(16, 14, 20));
  p.drawEllipse(QPointF(16.3, 25.6), 1.15, 1.15);
}

// Where a wing is at elevation e: +1 raised up and back, -1 lowered down and
// forward, 0 level, pointing at (or away from) us and so seen end-on.
WingPose WingAt(QPointF shoulder, double e) {
  const QPointF upArm(12.9, -15.3), upHand(41.2, -9.5);
  const QPointF downArm(-5.2, 9.7), downHand(-14.8, 10.8);
  const QPointF levelArm(4.0, -1.0), levelHand(9.0, 0.0);
  // A wing spends little time end-on: it reads as a wing again soon after.
  const double t = std::sqrt(std::abs(e));
  const QPointF arm = levelArm + ((e > 0 ? upArm : downArm) - levelArm) * t;
  const QPointF hand = levelHand + ((e > 0 ? upHand : downHand) - levelHand) * t;
  return {shoulder, arm, hand, e > 0 ? 14.0 : 10.0};
}

// One beat over six frames. The two wings move in opposite senses, so the
// beat starts from the pose of frame 1: far wing up, near wing down.
std::pair<WingPose, WingPose> WingsFor(int frame) {
  const double e = std::cos(2 * std::numbers::pi * frame / kFrames);
  return {WingAt(QPointF(52, 27.0), e), WingAt(QPointF(44, 32.0), -e)};
}

QImage PaintFrame(int frame) {
  // Named members, not structured bindings: clang 14 cannot capture those.
  const std::pair<WingPose, WingPose> wings = WingsFor(frame);
  const WingPose& far = wings.first;
  const WingPose& near = wings.second;
  return RenderHardEdged(kWidth, kHeight, 4, [&](QPainter& p) {
    // The far wing is a shade darker: it is further away and in the
    // body's shadow.
    PaintWing(p, far, kLilac, kWingGrey, kTipGrey, 0.45);
    PaintBody(p);
    PaintWing(p, near, QColor(238, 234, 248), QColor(190, 190, 208), kTipGrey, 0.50);
  });
}

// Each frame gets its own 255 colours, with pure blue put at the frame's
// transparent index; the bird never uses blue, so it cannot clash.
std::vector<QRgb> TableFor(const std::vector<QRgb>& opaque, int transparent) {
  std::vector<QRgb> colours = MedianCut(opaque, 255);
  for (QRgb& c : colours)
    if ((c & 0xffffff) == (kBlue & 0xffffff)) c = qRgb(0, 0, 254);
  while (colours.size() < 255) colours.push_back(qRgb(0, 0, 0));
  colours.insert(colours.begin() + transparent, kBlue);
  return colours;
}

}  // namespace

GifPicture DrawBird() {
  GifPicture pic;
  pic.width = kWidth;
  pic.height = kHeight;
  pic.colourResolution = 8;
  pic.background = 0;
  pic.loopCount = 0;

  for (int f = 0; f < kFrames; ++f) {
    const QImage art = PaintFrame(f);
    std::vector<QRgb> opaque;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (qAlpha(art.pixel(x, y)) != 0) opaque.push_back(art.pixel(x, y));
    const std::vector<QRgb> table = TableFor(opaque, kTransparent[f]);

    GifFrame frame;
    frame.transparentIndex = kTransparent[f];
    frame.disposal = 2;  // clear to background before the next frame
    frame.delay = 13;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const QRgb c = art.pixel(x, y);
        frame.indices.push_back(qAlpha(c) == 0
                                    ? (unsigned char)frame.transparentIndex
                                    : (unsigned char)NearestIndex(table, c, frame.transparentIndex));
      }
    if (f == 0)
      pic.globalTable = table;
    else
      frame.localTable = table;
    pic.frames.push_back(std::move(frame));
  }
  return pic;
}

}  // namespace vipsor
