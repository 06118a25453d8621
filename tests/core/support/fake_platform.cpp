/*
 * Stands in for a window system by keeping state in memory and calling back on request. Windows
 * and wake-ups enter themselves in the platform's lists when constructed and leave them when
 * destroyed, so the platform must outlive both. Marked areas gather in a window until Paint hands
 * them to its client, while PaintNow and PaintAllNow draw at once on the window's own recording
 * canvas. A wake-up runs its function from Fire, which the test calls, or which Start calls itself
 * when the platform is set to fire at once.
 */
#include "fake_platform.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "scene/picture.h"

namespace vipsor::testing {
namespace {

// A 2×2 picture of one colour, its top-left pixel in the transparent colour.
std::shared_ptr<const std::vector<std::uint8_t>> TinyPicture(PictureRgb colour) {
  constexpr PictureRgb kLeftOut = 0xFF00FF;
  const PictureRgb frame[] = {kLeftOut, colour, colour, colour};
  const TGIFImage picture(Size{2, 2}, frame, kLeftOut);
  return std::make_shared<const std::vector<std::uint8_t>>(DecodedPictureData(picture));
}

// Takes `item` out of the list of things that live.
template <class T>
void Forget(std::vector<T*>& living, T* item) {
  // std::remove keeps the remaining pointers in their order, so the lists stay in order of
  // creation.
  living.erase(std::remove(living.begin(), living.end(), item), living.end());
}

}  // namespace

FakeWindow::FakeWindow(FakePlatform& platform, WindowClient& client, FakeWindow* parent)
    : platform_(platform), client_(client), parent_(parent) {
  platform_.windows_.push_back(this);
}

FakeWindow::~FakeWindow() {
  Forget(platform_.windows_, this);
}

bool FakeWindow::Paint(Canvas& canvas) {
  if (marked_.empty()) return false;
  // The list is emptied before the client draws, so an area it invalidates while drawing waits for
  // the next Paint and cannot disturb the list being drawn.
  const std::vector<Rect> areas = std::exchange(marked_, {});
  client_.PaintWindow(canvas, areas);
  return true;
}

void FakeWindow::Resize(Size size) {
  // The new size is stored first, so a client that asks for ClientSize while handling the call
  // sees it.
  size_ = size;
  client_.WindowResized();
}

void FakeWindow::SetGeometry(const Rect& place) {
  position_ = place.TopLeft();
  size_ = place.GetSize();
}

void FakeWindow::Invalidate(const Rect& area) {
  // In a 10x10 window, an area at 5,5 of 20x20 is kept as 5,5 5x5. A window that has no size yet
  // marks nothing.
  const Rect inside = area & Whole();
  if (!inside.IsEmpty()) marked_.push_back(inside);
}

void FakeWindow::InvalidateAll() {
  Invalidate(Whole());
}

// The area is drawn whether marked or not; what was marked inside it is
// drawn with it.
void FakeWindow::PaintNow(const Rect& area) {
  const Rect inside = area & Whole();
  if (inside.IsEmpty()) return;
  // A mark that reaches outside the area stays whole, so its overlap is drawn again by the next
  // Paint. Marks are dropped before drawing, so those the client adds meanwhile survive.
  std::erase_if(marked_, [&](const Rect& marked) { return inside.Contains(marked); });
  client_.PaintWindow(paintedNow_, std::span<const Rect>(&inside, 1));
}

void FakeWindow::PaintAllNow() {
  marked_.clear();
  const Rect whole = Whole();
  if (!whole.IsEmpty()) client_.PaintWindow(paintedNow_, std::span<const Rect>(&whole, 1));
}

FakeWakeUp::FakeWakeUp(FakePlatform& platform, std::function<void()> wake)
    : platform_(platform), wake_(std::move(wake)) {
  platform_.wakeUps_.push_back(this);
}

FakeWakeUp::~FakeWakeUp() {
  Forget(platform_.wakeUps_, this);
}

void FakeWakeUp::Fire() {
  if (!armed_) throw std::logic_error("a wake-up that is not armed was fired");
  // Disarmed before the function runs, so that a Start made inside it leaves the wake-up armed
  // afterwards.
  armed_ = false;
  // Set again for a start from within its own function, which only arms it.
  struct Firing {
    bool& flag;
    explicit Firing(bool& on) : flag(on) { flag = true; }
    // Being a destructor, this clears the flag even when the function throws.
    ~Firing() { flag = false; }
  } firing(firing_);
  wake_();
}

void FakeWakeUp::Start(std::chrono::milliseconds after) {
  armed_ = true;
  delay_ = after;
  // Without the firing_ test, a function that starts its own wake-up again would recurse without
  // end in this mode.
  if (platform_.wakeUpsFireAtOnce_ && !firing_) Fire();
}

int FakeFace::Advance(TextView line) const {
  return static_cast<int>(line.size()) * ((Height() + 1) / 2);
}

LineMetrics FakeFace::Line() const {
  return {Height() + 2, Height()};
}

FakePlatform::FakePlatform()
    : builtIn_{{"pictures/ptica.decoded", TinyPicture(0x0000FF)},
               {"pictures/sunce.decoded", TinyPicture(0xFFFF00)},
               {"pictures/govno.decoded", TinyPicture(0x804000)}} {}

FakeWakeUp* FakePlatform::ArmedFor(std::chrono::milliseconds delay) const {
  FakeWakeUp* found = nullptr;
  for (FakeWakeUp* wakeUp : wakeUps_) {
    if (!wakeUp->Armed() || wakeUp->Delay() != delay) continue;
    // A second match makes the answer ambiguous, so it counts as no match.
    if (found != nullptr) return nullptr;
    found = wakeUp;
  }
  return found;
}

std::unique_ptr<NativeWindow> FakePlatform::MakeWindow(WindowClient& client) {
  return std::make_unique<FakeWindow>(*this, client, nullptr);
}

std::unique_ptr<NativeWindow> FakePlatform::MakeChildWindow(NativeWindow& parent, WindowClient& client) {
  auto* fake = dynamic_cast<FakeWindow*>(&parent);
  if (fake == nullptr) throw std::logic_error("a child window in a window of another platform");
  return std::make_unique<FakeWindow>(*this, client, fake);
}

std::unique_ptr<WakeUp> FakePlatform::MakeWakeUp(std::function<void()> wake) {
  return std::make_unique<FakeWakeUp>(*this, std::move(wake));
}

std::shared_ptr<const TypeFace> FakePlatform::MakeFace(const FontSpec& font) {
  return std::make_shared<FakeFace>(font);
}

std::optional<HeldData> FakePlatform::BuiltIn(std::string_view name) {
  // The map's std::less<> lets the string_view be looked up without building a std::string.
  const auto found = builtIn_.find(name);
  if (found == builtIn_.end()) return std::nullopt;
  return HeldData{*found->second, found->second};
}

}  // namespace vipsor::testing
