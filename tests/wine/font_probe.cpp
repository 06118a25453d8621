// Prints what GDI gives for the layout's fonts by their names, and the
// screen's dpi, so that a test can see that a Wine prefix has the fonts
// the game draws with:
//   dpi N
//   font NAME HEIGHT WEIGHT: FACE truetype|bitmap WIDTHxHEIGHT of TEXT
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct Font {
  const wchar_t* name;
  int height;
  int weight;
  const wchar_t* text;
};

constexpr Font kFonts[] = {
    {L"Tahoma", -24, FW_BOLD, L"Po\u010Detak!"},
    {L"Tahoma", -11, FW_BOLD, L"Gra gra!"},
    {L"MS Sans Serif", -11, FW_NORMAL, L"Label1"},
};

}  // namespace

int main() {
  const HDC screen = GetDC(nullptr);
  std::printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSY));
  for (const Font& font : kFonts) {
    const HFONT handle = CreateFontW(font.height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                     DEFAULT_PITCH, font.name);
    const HGDIOBJ old = SelectObject(screen, handle);
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(screen, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SIZE size{};
    GetTextExtentPoint32W(screen, font.text, static_cast<int>(std::wcslen(font.text)), &size);
    std::printf("font %ls %d %d: %ls %s %ldx%ld of %ls\n", font.name, font.height, font.weight, face,
                metrics.tmPitchAndFamily & TMPF_TRUETYPE ? "truetype" : "bitmap", size.cx, size.cy,
                font.text);
    SelectObject(screen, old);
    DeleteObject(handle);
  }
  ReleaseDC(nullptr, screen);
  return 0;
}
