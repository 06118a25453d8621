/*
 * Creates native windows and routes their messages to a WindowClient. Creation passes the
 * Win32Window to the window procedure, which keeps it in the window's user data and hands later
 * messages to Handle; there an optional filter goes first. Paint turns the update region into
 * boxes and has the client draw them, through a back buffer for a top-level window. Once a fixed
 * client size is set, a change of dpi or frame ends in ApplyFixedSize, which works out the outer
 * size anew.
 */
#include "win32_window.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "gdi_canvas.h"
#include "win32_text.h"

namespace vipsor {
namespace {

constexpr wchar_t kTopLevelClass[] = L"VipsorWindow";
constexpr wchar_t kChildClass[] = L"VipsorPanel";

// The fixed frame: caption, system menu and close box, no sizing border.
constexpr DWORD kFixedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kSizeableStyle = WS_OVERLAPPEDWINDOW;

// A RECT ends one past its last pixel, while Right() and Bottom() are the last pixels themselves,
// hence the added ones.
RECT ToRect(const Rect& box) {
  return RECT{box.Left(), box.Top(), box.Right() + 1, box.Bottom() + 1};
}

Rect FromRect(const RECT& box) {
  return Rect(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// A paint's region in a few boxes; more than fit are taken as the box around
// the rest.
constexpr std::size_t kParts = 16;
std::size_t RegionParts(HRGN region, const RECT& box, Rect (&parts)[kParts]) {
  // The first call only asks for the size in bytes, the second fills the buffer. If either fails
  // or the region has no boxes, the paint's bounding box stands in, so at least one part is
  // returned.
  const DWORD bytes = GetRegionData(region, 0, nullptr);
  std::vector<std::byte> data(bytes);
  auto* header = reinterpret_cast<RGNDATA*>(data.data());
  if (bytes == 0 || GetRegionData(region, bytes, header) == 0 || header->rdh.nCount == 0) {
    parts[0] = FromRect(box);
    return 1;
  }
  const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
  std::size_t count = 0;
  for (DWORD i = 0; i < header->rdh.nCount; ++i) {
    if (count < kParts) {
      parts[count++] = FromRect(rects[i]);
    } else {
      // With 20 boxes the first 15 stay as they are and the last part grows to cover boxes 16 to
      // 20.
      parts[kParts - 1] |= FromRect(rects[i]);
    }
  }
  return count;
}

}  // namespace

struct WindowProcedure {
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = PointerFrom<const CREATESTRUCTW>(lParam);
      auto* self = static_cast<Win32Window*>(create->lpCreateParams);
      // Set here because CreateWindowExW sends further messages before it returns, and Handle
      // needs window_ for them. Messages that come before WM_NCCREATE find no user data and get
      // the default handling.
      self->window_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = PointerFrom<Win32Window>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    // The last message a window gets: the link is cut first, but self still handles this one.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return self->Handle(message, wParam, lParam);
  }
};

WindowClasses::WindowClasses(HINSTANCE instance) : instance_(instance) {
  WNDCLASSEXW topLevel{};
  topLevel.cbSize = sizeof topLevel;
  topLevel.lpfnWndProc = WindowProcedure::Procedure;
  topLevel.hInstance = instance;
  topLevel.hIcon = LoadIconW(instance, L"MAINICON");
  topLevel.hIconSm =
      static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  topLevel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  topLevel.lpszClassName = kTopLevelClass;
  RegisterClassExW(&topLevel);
  // The child class shares the procedure, cursor and instance, and differs in its name and in
  // having no icons.
  WNDCLASSEXW child = topLevel;
  child.hIcon = nullptr;
  child.hIconSm = nullptr;
  child.lpszClassName = kChildClass;
  RegisterClassExW(&child);
}

WindowClasses::~WindowClasses() {
  UnregisterClassW(kChildClass, instance_);
  UnregisterClassW(kTopLevelClass, instance_);
}

const wchar_t* WindowClasses::TopLevel() const {
  return kTopLevelClass;
}

const wchar_t* WindowClasses::Child() const {
  return kChildClass;
}

Win32Window::Win32Window(const WindowClasses& classes, WindowClient& client, Win32Window* parent)
    : client_(&client), parent_(parent) {
  if (parent == nullptr) {
    // Its children draw themselves; the window never draws over them.
    CreateWindowExW(0, classes.TopLevel(), L"", kSizeableStyle | WS_CLIPCHILDREN, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, classes.Instance(), this);
  } else {
    CreateWindowExW(0, classes.Child(), L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent->Handle(),
                    nullptr, classes.Instance(), this);
  }
  // window_ was filled in by the window procedure during WM_NCCREATE, so it is still null if
  // creation failed before that.
  if (window_ == nullptr) throw std::runtime_error("Error creating window");
  dpi_ = GetDpiForWindow(window_);
  created_ = true;
}

Win32Window::~Win32Window() {
  // A child is gone already when its parent went first.
  client_ = nullptr;
  if (IsWindow(window_)) {
    // DestroyWindow sends messages before it returns. With the user data cleared they get the
    // default handling and do not reach an object that is being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

int Win32Window::PixelScale() const {
  // Whole division rounds down: 144 dpi gives 1 and 192 gives 2.
  return std::max<int>(1, static_cast<int>(dpi_ / USER_DEFAULT_SCREEN_DPI));
}

void Win32Window::StopPainting() {
  stopped_ = true;
  ValidateRect(window_, nullptr);
}

// Asks up through the parents, so stopping a window also stops the children inside it.
bool Win32Window::PaintingStopped() const {
  return stopped_ || (parent_ != nullptr && parent_->PaintingStopped());
}

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // An answer from the filter skips everything below, including the painting and the update of
  // dpi_.
  if (filter_) {
    if (const std::optional<LRESULT> answer = filter_(message, wParam, lParam)) return *answer;
  }
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Every pixel is painted by the scene, so nothing is cleared first.
      return 1;
    case WM_SIZE:
      // Not while the window is being made: the scene holds no window yet.
      if (created_ && client_ != nullptr) client_->WindowResized();
      return 0;
    case WM_DPICHANGED:
      dpi_ = HIWORD(wParam);
      if (fixedClient_) {
        const auto* suggested = PointerFrom<const RECT>(lParam);
        // Only the suggested position is taken. The size comes from ApplyFixedSize, which reads
        // the dpi_ set above.
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyFixedSize();
      }
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void Win32Window::Paint() {
  const RegionHandle region(CreateRectRgn(0, 0, 0, 0));
  // Must come before BeginPaint, which empties the update region.
  const bool haveRegion = GetUpdateRgn(window_, region.get(), FALSE) != ERROR;
  PAINTSTRUCT paint{};
  const HDC screen = BeginPaint(window_, &paint);
  // BeginPaint and EndPaint run even when nothing is to be drawn: an update region left in place
  // would bring WM_PAINT again and again.
  if (screen != nullptr && client_ != nullptr && !PaintingStopped() && !IsRectEmpty(&paint.rcPaint)) {
    Rect parts[kParts];
    std::size_t count = 1;
    parts[0] = FromRect(paint.rcPaint);
    if (haveRegion) count = RegionParts(region.get(), paint.rcPaint, parts);
    const std::span<const Rect> area(parts, count);
    if (parent_ == nullptr) {
      PaintBuffered(screen, paint.rcPaint, area);
    } else {
      GdiCanvas canvas(screen, Point());
      client_->PaintWindow(canvas, area);
    }
  }
  EndPaint(window_, &paint);
}

// Composed off-screen in an image of the painted box and copied to the
// screen in one step, so that moving objects do not flicker.
void Win32Window::PaintBuffered(HDC screen, const RECT& box, std::span<const Rect> parts) {
  const Size size{box.right - box.left, box.bottom - box.top};
  if (!backDc_) backDc_.reset(CreateCompatibleDC(screen));
  if (!backBitmap_ || size.width > backSize_.width || size.height > backSize_.height) {
    // Grown to hold the largest paint so far, so that it is made only a few times.
    const Size grown{std::max(size.width, backSize_.width), std::max(size.height, backSize_.height)};
    // Made to match the screen, not backDc_: a new memory DC holds a monochrome bitmap, and one
    // made to match it would have no colours. After paints of 300 by 100 and 200 by 250 the image
    // is 300 by 250.
    backBitmap_.reset(CreateCompatibleBitmap(screen, grown.width, grown.height));
    backSize_ = grown;
  }
  // Puts the DC's former bitmap back on leaving, so that a later, larger paint can delete this one
  // while it is not selected.
  const Selected selected(backDc_.get(), backBitmap_.get());
  {
    // The box's top left corner is the origin of the image, which is why the copy below reads from
    // 0, 0.
    GdiCanvas canvas(backDc_.get(), Point{box.left, box.top});
    client_->PaintWindow(canvas, parts);
  }
  BitBlt(screen, box.left, box.top, size.width, size.height, backDc_.get(), 0, 0, SRCCOPY);
}

void Win32Window::SetCaption(TextView caption) {
  SetWindowTextW(window_, WideString(caption).c_str());
}

Text Win32Window::Caption() const {
  // One more for the closing zero. The length reported beforehand may exceed the real one, so the
  // text is cut to what GetWindowTextW returns.
  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1);
  const int length = GetWindowTextW(window_, text.data(), static_cast<int>(text.size()));
  return FromWide(text.data(), static_cast<std::size_t>(std::max(0, length)));
}

void Win32Window::SetFrame(WindowFrame frame) {
  // The new style replaces the old one whole; without these bits a shown window would lose its
  // visible state and the clipping of its children.
  const LONG_PTR kept = GetWindowLongPtrW(window_, GWL_STYLE) & (WS_VISIBLE | WS_CLIPCHILDREN);
  const DWORD style = frame == WindowFrame::Fixed ? kFixedStyle : kSizeableStyle;
  SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style) | kept);
  // Windows keeps using the old frame until SWP_FRAMECHANGED makes it work the frame out again.
  // The new frame may differ in thickness, so the outer size follows.
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyFixedSize();
}

Point Win32Window::Position() const {
  RECT box{};
  GetWindowRect(window_, &box);
  // A child's place is given relative to its parent's client area, as Move takes it.
  if (parent_ != nullptr) MapWindowPoints(HWND_DESKTOP, parent_->Handle(), reinterpret_cast<POINT*>(&box), 2);
  return {box.left, box.top};
}

void Win32Window::Move(Point to) {
  SetWindowPos(window_, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Size Win32Window::ClientSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  return {client.right - client.left, client.bottom - client.top};
}

void Win32Window::SetFixedClientSize(Size size) {
  fixedClient_ = size;
  ApplyFixedSize();
}

// The frame around the client, as this monitor's dpi draws it.
void Win32Window::ApplyFixedSize() {
  if (!fixedClient_ || parent_ != nullptr) return;
  const int scale = PixelScale();
  RECT outer{0, 0, fixedClient_->width * scale, fixedClient_->height * scale};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  // Moves the edges outwards, so left and top may turn negative and the size is taken as a
  // difference. A client of 400 by 300 at 192 dpi is 800 by 600 before the frame is added.
  AdjustWindowRectExForDpi(&outer, style, FALSE, extended, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetGeometry(const Rect& place) {
  MoveWindow(window_, place.Left(), place.Top(), place.Width(), place.Height(), TRUE);
}

void Win32Window::SetVisible(bool visible) {
  // SW_SHOWNA shows the window without activating it.
  ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Window::Invalidate(const Rect& area) {
  const RECT box = ToRect(area);
  InvalidateRect(window_, &box, FALSE);
}

void Win32Window::InvalidateAll() {
  InvalidateRect(window_, nullptr, FALSE);
}

void Win32Window::PaintNow(const Rect& area) {
  const RECT box = ToRect(area);
  // WM_PAINT is handled before this returns, so the client's PaintWindow can run inside the call;
  // Invalidate leaves it for the message loop.
  RedrawWindow(window_, &box, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Win32Window::PaintAllNow() {
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace vipsor
