// CTKPOffice2007Theme: the skinned frame (borders, caption band, caption buttons and text,
// window region) and the frame's icons.
#include "CTKPOffice2007Theme.h"

#include "AfxFrameIds.h"
#include "CTKPBufferDC.h"
#include "CTKPOffice2007FrameSite.h"
#include "CTKPOffice2007Image.h"
#include <algorithm>

namespace TKPPaintThemes {

namespace {
const COLORREF kMagenta = RGB(255, 0, 255);
// Caption glyph sizes are chosen by button height: up to 14 pixels gives 13, up to 26 gives 17,
// and anything taller gives 23.
const int kSmallGlyphLimit = 14;
const int kMediumGlyphLimit = 26;
const int kSmallGlyph = 13, kMediumGlyph = 17, kLargeGlyph = 23;
// Caption glyph images are split into five state cells, while CaptionGlyphState only returns
// indexes 0 to 3.
const int kGlyphStates = 5;
// The caption button background image has two state cells: cell 0 for hot or pressed, and cell 1
// for hot and pressed together.
const int kButtonStates = 2;
const CRect kButtonMargins(3, 3, 3, 3);
const CRect kCaptionMargins(0, 5, 0, 3);
// This is the SendMessageTimeoutW timeout, in milliseconds, for asking the window for a drag icon.
const UINT kDragIconTimeout = 100;
const UINT kCaptionTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
const int kRoundedBorder = 3;        // border values above this round the bottom corners
const int kCaptionIconGap = 4;
const wchar_t kTitleSeparator[] = L" - ";
}  // namespace

// ---- caption buttons ----

int CTKPOffice2007Theme::CaptionGlyphSize(int buttonHeight)
{
    // For example, a 20-pixel button falls past the first limit and within the second, so it gets
    // the 17-pixel glyph.
    if (buttonHeight <= kSmallGlyphLimit)
        return kSmallGlyph;
    return buttonHeight <= kMediumGlyphLimit ? kMediumGlyph : kLargeGlyph;
}

// Disabled wins over every other flag, and cell 2 needs both hot and pressed; either flag alone
// gives cell 1.
int CTKPOffice2007Theme::CaptionGlyphState(BOOL hot, BOOL pressed, BOOL enabled)
{
    if (!enabled)
        return 3;
    if (hot && pressed)
        return 2;
    return hot || pressed ? 1 : 0;
}

// Any command other than close, minimize or maximize gets the restore glyph, SC_RESTORE included.
// A 20-pixel close button resolves to "FRAMECAPTIONCLOSE17".
CString CTKPOffice2007Theme::CaptionGlyphName(UINT command, int buttonHeight)
{
    LPCWSTR kind = L"RESTORE";
    if (command == SC_CLOSE)
        kind = L"CLOSE";
    else if (command == SC_MINIMIZE)
        kind = L"MINIMIZE";
    else if (command == SC_MAXIMIZE)
        kind = L"MAXIMIZE";
    CString name;
    name.Format(L"FRAMECAPTION%s%d", kind, CaptionGlyphSize(buttonHeight));
    return name;
}

// The background picture is drawn only while the button is hot or pressed, so an idle button shows
// just its glyph. If the glyph image does not load, the background is still drawn.
void CTKPOffice2007Theme::DrawFrameCaptionButton(CDC* dc, CRect rect, UINT command, BOOL hot, BOOL pressed,
                                                 BOOL enabled)
{
    if (hot || pressed)
        DrawStatePicture(dc, L"FRAMECAPTIONBUTTON", rect, hot && pressed ? 1 : 0, kButtonStates, kButtonMargins);
    CTKPOffice2007Image* glyph = LoadImage(CaptionGlyphName(command, rect.Height()));
    if (glyph == nullptr)
        return;
    const CRect source = glyph->GetSource(CaptionGlyphState(hot, pressed, enabled), kGlyphStates);
    // The glyph is centred with integer division. A 26-pixel-high button with a 17-pixel glyph
    // starts the glyph (26-17)/2 = 4 pixels down.
    const CPoint origin(rect.left + (rect.Width() - source.Width()) / 2,
                        rect.top + (rect.Height() - source.Height()) / 2);
    glyph->DrawImagePart(dc, CRect(origin, source.Size()), source, CRect(0, 0, 0, 0), kMagenta);
}

// ---- caption text ----

int CTKPOffice2007Theme::DocumentNameLength(const CString& text, const CString& frameTitle)
{
    // With a frame title, the text must end in " - " plus the title and be longer than that
    // suffix. For "Book1 - Editor" with title "Editor", the suffix is 9 characters, so 14-9 = 5 is
    // returned, covering "Book1". A text equal to the suffix, or not ending in it, gives 0.
    if (!frameTitle.IsEmpty()) {
        const CString suffix = CString(kTitleSeparator) + frameTitle;
        if (text.GetLength() > suffix.GetLength() && text.Right(suffix.GetLength()) == suffix)
            return text.GetLength() - suffix.GetLength();
        return 0;
    }
    // Without a title, the document name is everything before the first separator. A separator at
    // index 0 or no separator gives 0, meaning the text is drawn in one colour.
    const int separator = text.Find(kTitleSeparator);
    return separator > 0 ? separator : 0;
}

void CTKPOffice2007Theme::DrawCaptionText(CDC* dc, CRect rect, CWnd* window, BOOL active)
{
    CString text;
    window->GetWindowText(text);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&m_fontFrameCaption.Font());
    const COLORREF colour = GetCaptionTextColor(active);
    // The split colouring applies only to frames with FWS_PREFIXTITLE that are not laid out right
    // to left.
    const BOOL prefixTitle = (window->GetStyle() & FWS_PREFIXTITLE) != 0 &&
                             (window->GetExStyle() & WS_EX_LAYOUTRTL) == 0;
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(window);
    // A window that is not a CFrameWnd gets an empty title here, so it falls back to the
    // first-separator rule.
    const int nameLength = prefixTitle ? DocumentNameLength(text, frame != nullptr ? frame->m_strTitle : CString()) : 0;
    if (nameLength > 0) {
        const CString name = text.Left(nameLength), rest = text.Mid(nameLength);
        CRect nameRect = rect;
        // DT_CALCRECT measures the name. Its top and bottom are then reset to the band, and its
        // right edge is clamped so a long name cannot spill past the text area.
        dc->DrawText(name, nameRect, kCaptionTextFlags | DT_CALCRECT);
        nameRect.top = rect.top;
        nameRect.bottom = rect.bottom;
        nameRect.right = std::min(nameRect.right, rect.right);
        // An active caption shows the document name in its own colour; an inactive one draws the
        // name and the rest alike.
        dc->SetTextColor(active ? m_clrCaptionTextActiveTitle : colour);
        dc->DrawText(name, nameRect, kCaptionTextFlags);
        CRect restRect(nameRect.right, rect.top, rect.right, rect.bottom);
        dc->SetTextColor(colour);
        dc->DrawText(rest, restRect, kCaptionTextFlags);
    } else {
        dc->SetTextColor(colour);
        dc->DrawText(text, rect, kCaptionTextFlags);
    }
    // The font and background mode are restored so the caller's DC is left as it was given.
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
}

// ---- window region ----

std::vector<CRect> CTKPOffice2007Theme::FrameRegionRects(int w, int h, BOOL roundedBottom)
{
    // The top rows are inset 4, 2, 1 and 1 pixels to cut rounded corners. For w = 100, row 0 spans
    // x 4 to 96. The bottom rows mirror this only when roundedBottom is set; otherwise one
    // rectangle fills from row 4 to h.
    std::vector<CRect> rects = {CRect(4, 0, w - 4, 1), CRect(2, 1, w - 2, 2), CRect(1, 2, w - 1, 3),
                                CRect(1, 3, w - 1, 4)};
    if (roundedBottom) {
        rects.push_back(CRect(0, 4, w, h - 4));
        rects.push_back(CRect(1, h - 4, w - 1, h - 2));
        rects.push_back(CRect(2, h - 2, w - 2, h - 1));
        rects.push_back(CRect(4, h - 1, w - 4, h));
    } else {
        rects.push_back(CRect(0, 4, w, h));
    }
    return rects;
}

HRGN CTKPOffice2007Theme::CalcFrameRegion(CTKPOffice2007FrameSite* frame, int width, int height)
{
    CWnd* site = frame != nullptr ? frame->GetSite() : nullptr;
    // A missing or maximized site gets no region (nullptr), so a maximized window keeps square
    // corners.
    if (site == nullptr || (site->GetStyle() & WS_MAXIMIZE) != 0)
        return nullptr;
    // The bottom corners are rounded only when a status bar is present and the frame border is
    // wider than kRoundedBorder.
    const BOOL rounded = frame->GetStatusBarHeight() > 0 && frame->GetFrameBorder() > kRoundedBorder;
    const std::vector<CRect> rects = FrameRegionRects(width, height, rounded);
    // The buffer holds the header followed by one RECT per rectangle. nCount, nRgnSize and the
    // bound covering the whole width by height must match that layout.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATA* region = reinterpret_cast<RGNDATA*>(data.data());
    region->rdh.dwSize = sizeof(RGNDATAHEADER);
    region->rdh.iType = RDH_RECTANGLES;
    region->rdh.nCount = static_cast<DWORD>(rects.size());
    region->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    ::SetRect(&region->rdh.rcBound, 0, 0, width, height);
    RECT* out = reinterpret_cast<RECT*>(region->Buffer);
    for (size_t i = 0; i < rects.size(); ++i)
        out[i] = rects[i];
    // ExtCreateRegion with no transform returns a new GDI region object built from the rectangles.
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region);
}

// ---- frame ----

void CTKPOffice2007Theme::DrawFrame(CDC* dc, CTKPOffice2007FrameSite* frame)
{
    CWnd* site = frame != nullptr ? frame->GetSite() : nullptr;
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return;
    // Both rectangles are moved into window-relative coordinates. For a window at (100,50) whose
    // client area starts at screen (108,80), the client's top-left becomes (8,30) and the window's
    // becomes (0,0).
    CRect window, client;
    site->GetWindowRect(&window);
    site->GetClientRect(&client);
    site->ClientToScreen(&client);
    client.OffsetRect(-window.TopLeft());
    window.OffsetRect(-window.TopLeft());
    const BOOL active = frame->IsFrameActive();
    const BOOL maximized = (site->GetStyle() & WS_MAXIMIZE) != 0;
    const int statusHeight = frame->GetStatusBarHeight();
    // Borders come first, then the caption band over the area above the client, then the status
    // bar sides over the lower border part.
    DrawFrameBorders(dc, window, client, active, maximized, statusHeight);
    if (frame->IsCaptionDrawn())
        DrawCaptionBand(dc, frame, CRect(0, 0, window.right, client.top), active);
    if (statusHeight > 0)
        DrawStatusBarSides(dc, window, client, statusHeight);
}

void CTKPOffice2007Theme::DrawFrameBorders(CDC* dc, const CRect& window, const CRect& client, BOOL active,
                                           BOOL maximized, int statusHeight)
{
    const COLORREF* colours = active ? m_clrFrameBorderActive : m_clrFrameBorderInactive;
    // The border width is taken from the client's left offset. Columns past index 3 reuse colour
    // 3, and the sides stop at the top of the status bar, where DrawStatusBarSides takes over.
    const int border = client.left;
    const int bottom = client.bottom - statusHeight;
    for (int column = 0; column < border; ++column) {
        const COLORREF colour = colours[std::min(column, 3)];
        dc->FillSolidRect(column, client.top, 1, bottom - client.top, colour);
        dc->FillSolidRect(window.right - 1 - column, client.top, 1, bottom - client.top, colour);
    }
    // Only an active window changes the bottom line colour with maximization: it uses colour 3
    // when maximized and colour 0 otherwise.
    const COLORREF bottomLine = active ? (maximized ? m_clrFrameBorderActive[3] : m_clrFrameBorderActive[0])
                                       : m_clrFrameBorderInactive[0];
    dc->FillSolidRect(0, window.bottom - 1, window.right, 1, bottomLine);
    // The area between the client bottom and the one-pixel bottom line is filled only when it is
    // more than one row tall.
    if (window.bottom - client.bottom > 1)
        dc->FillSolidRect(1, client.bottom, window.right - 2, window.bottom - 1 - client.bottom, colours[3]);
}

void CTKPOffice2007Theme::DrawCaptionBand(CDC* dc, CTKPOffice2007FrameSite* frame, const CRect& band, BOOL active)
{
    if (band.IsRectEmpty())
        return;
    // All band drawing goes to this buffer DC, while the rectangles stay in the band's own
    // coordinates.
    CTKPBufferDC buffer(dc->GetSafeHdc(), band);
    const int state = active ? 0 : 1;
    CTKPOffice2007Image* left = LoadImage(L"FRAMETOPLEFT");
    CTKPOffice2007Image* right = LoadImage(L"FRAMETOPRIGHT");
    const int leftWidth = left != nullptr ? left->GetWidth() : 0;
    const int rightWidth = right != nullptr ? right->GetWidth() : 0;
    // The solid caption colour goes down first. The centre picture is stretched between the two
    // caps, and the caps are painted last so they sit on top.
    buffer.FillSolidRect(band, active ? GetColor(COLOR_ACTIVECAPTION) : GetColor(COLOR_INACTIVECAPTION));
    DrawStatePicture(&buffer, L"FRAMETOPCENTER", CRect(band.left + leftWidth, band.top, band.right - rightWidth,
                                                       band.bottom), state, kButtonStates, kCaptionMargins);
    DrawStatePicture(&buffer, L"FRAMETOPLEFT", CRect(band.left, band.top, band.left + leftWidth, band.bottom), state,
                     kButtonStates, kCaptionMargins);
    DrawStatePicture(&buffer, L"FRAMETOPRIGHT", CRect(band.right - rightWidth, band.top, band.right, band.bottom),
                     state, kButtonStates, kCaptionMargins);
    CWnd* site = frame->GetSite();
    // Text starts after the wider of the left cap and the border, plus a gap. With a cap of 10, a
    // border of 4 and 16-pixel icons, the icon sits at x 14 and the text at 14+16+4 = 34.
    int textLeft = band.left + std::max(leftWidth, m_borderWidth) + kCaptionIconGap;
    if (HICON icon = GetFrameSmallIcon(site)) {
        const int size = ::GetSystemMetrics(SM_CXSMICON);
        ::DrawIconEx(buffer.GetSafeHdc(), textLeft, band.top + (band.Height() - size) / 2, icon, size, size, 0,
                     nullptr, DI_NORMAL);
        textLeft += size + kCaptionIconGap;
    }
    // The text ends at the right cap or at the leftmost caption button's left edge, whichever is
    // smaller. Button rectangles are used as given, in the band's coordinates.
    int textRight = band.right - rightWidth;
    for (int i = 0; i < frame->GetCaptionButtonCount(); ++i) {
        const CTKPOffice2007FrameSite::CaptionButton button = frame->GetCaptionButton(i);
        DrawFrameCaptionButton(&buffer, button.rect, button.command, button.hot, button.pressed, button.enabled);
        textRight = std::min(textRight, static_cast<int>(button.rect.left));
    }
    DrawCaptionText(&buffer, CRect(textLeft, band.top, textRight, band.bottom), site, active);
}

void CTKPOffice2007Theme::DrawStatusBarSides(CDC* dc, const CRect& window, const CRect& client, int statusHeight)
{
    const int top = client.bottom - statusHeight;
    const CRect none(0, 0, 0, 0);
    // The side strips span the status bar height in the left and right borders, each from a
    // single-state picture with no margins.
    DrawStatePicture(dc, L"STATUSBARLIGHT", CRect(0, top, client.left, client.bottom), 0, 1, none);
    DrawStatePicture(dc, L"STATUSBARDARK", CRect(client.right, top, window.right, client.bottom), 0, 1, none);
    const struct {
        LPCWSTR name;
        BOOL left;
    } corners[] = {{L"FRAMEBOTTOMLEFT", TRUE}, {L"FRAMEBOTTOMRIGHT", FALSE}};
    // The bottom corner images are drawn at their natural size in the window's bottom corners. An
    // image that fails to load is skipped.
    for (const auto& entry : corners) {
        CTKPOffice2007Image* corner = LoadImage(entry.name);
        if (corner == nullptr)
            continue;
        const CSize size(corner->GetWidth(), corner->GetHeight());
        const int x = entry.left ? 0 : window.right - size.cx;
        corner->DrawImagePart(dc, CRect(CPoint(x, window.bottom - size.cy), size), corner->GetSource(), none,
                              kMagenta);
    }
}

// ---- icons ----

HICON CTKPOffice2007Theme::GetFrameSmallIcon(CWnd* frame)
{
    // There is no small icon for a missing window, a window without a system menu, a tool window,
    // or a dialog-modal frame.
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return nullptr;
    const DWORD style = frame->GetStyle(), exStyle = frame->GetExStyle();
    if ((style & WS_SYSMENU) == 0 || (exStyle & WS_EX_TOOLWINDOW) != 0)
        return nullptr;
    if ((exStyle & WS_EX_DLGMODALFRAME) != 0)
        return nullptr;
    const HWND hwnd = frame->GetSafeHwnd();
    // The icon is looked up in this order: WM_GETICON, then the class small icon, then
    // WM_QUERYDRAGICON, which is abandoned if the window hangs. The stock application icon is the
    // last fallback.
    HICON icon = reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(hwnd, GCLP_HICONSM));
    if (icon == nullptr) {
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(hwnd, WM_QUERYDRAGICON, 0, 0, SMTO_ABORTIFHUNG, kDragIconTimeout, &answer))
            icon = reinterpret_cast<HICON>(answer);
    }
    return icon != nullptr ? icon : ::LoadIconW(nullptr, IDI_WINLOGO);
}

HICON CTKPOffice2007Theme::GetFrameLargeIcon(CWnd* frame)
{
    // Unlike the small icon, there is no style check and no stock fallback here, so a window
    // without any big icon yields nullptr.
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return nullptr;
    HICON icon = reinterpret_cast<HICON>(::SendMessageW(frame->GetSafeHwnd(), WM_GETICON, ICON_BIG, 0));
    return icon != nullptr ? icon : reinterpret_cast<HICON>(::GetClassLongPtrW(frame->GetSafeHwnd(), GCLP_HICON));
}

}  // namespace TKPPaintThemes
