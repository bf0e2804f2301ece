/*
 * Keeps the bitmap, brush and fonts a skinned dialog paints with, and supplies the steps its
 * handlers call. The constructor loads the bitmap and creates a normal and a bold font.
 * UpdateBackgroundBrush rebuilds a pattern brush from the bitmap once theming has been seen.
 * Backgrounds are erased either stretched or unscaled, and control colours come from a standard or
 * a plain variant. A 3D frame in theme-dependent colours is drawn on paint and on print. The brush
 * is owned here and deleted with the object.
 */
#include "CDialogSkin.h"

#include "CDialogThemeProbe.h"
#include "CTKMemDC.h"
#include "CTKPColorManager.h"
#include "CTKThemeManager.h"
#include "SystemHelpers.h"

CDialogSkin::CDialogSkin(UINT nBitmapId)
{
    m_bitmap.LoadBitmap(nBitmapId);
    CreatePageFonts();
}

CDialogSkin::~CDialogSkin()
{
    if (m_brush)
        DeleteObject(m_brush);
}

void CDialogSkin::CreatePageFonts()
{
    LOGFONTW font{};
    wcscpy(font.lfFaceName, L"\x5B8B\x4F53");
    font.lfHeight = -14;
    font.lfWeight = FW_NORMAL;
    font.lfOutPrecision = OUT_DEVICE_PRECIS;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    // Both fonts are deleted first so that a repeated call replaces them; if the normal font
    // cannot be created, the bold one stays empty too.
    m_normalFont.DeleteObject();
    m_boldFont.DeleteObject();
    if (!m_normalFont.CreateFontIndirect(&font))
        return;
    font.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&font);
}

HBRUSH CDialogSkin::UpdateBackgroundBrush()
{
    // m_themed only ever turns on, so once theming has been seen the pattern brush is rebuilt on
    // every later call, even if theming is off by then.
    if (CDialogThemeProbe::Current().IsThemed())
        m_themed = 1;
    if (m_brush) {
        DeleteObject(m_brush);
        m_brush = nullptr;
    }
    // The old brush is freed before any new one is made, so a nullptr return means theming was
    // never seen or no bitmap is loaded.
    if (m_themed && m_bitmap.GetSafeHandle())
        m_brush = CreatePatternBrush(m_bitmap);
    return m_brush;
}

BOOL CDialogSkin::EraseStretched(CWnd& dialog, CDC& dc)
{
    CRect client;
    dialog.GetClientRect(&client);
    BITMAP info{};
    if (!m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&info))
        return FALSE;
    CTKMemDC memory(&dc, client, CTKPPaintManagerColorGradient(ColorManagerInstance().ColorByIndex(15)));
    CBitmap* previous = memory.SelectObject(&m_bitmap);
    // The whole bitmap is stretched to the client size, so it is distorted when the two aspect
    // ratios differ.
    const BOOL result = dc.StretchBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, info.bmWidth,
                                      info.bmHeight, SRCCOPY);
    memory.SelectObject(previous);
    memory.Discard();
    return result;
}

BOOL CDialogSkin::EraseUnscaled(CWnd& dialog, CDC& dc)
{
    CRect client;
    dialog.GetClientRect(&client);
    BITMAP info{};
    if (!m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&info))
        return FALSE;
    // Where the bitmap does not reach, the background colour shows; filling first keeps the
    // copy below from reading past the bitmap's edge.
    dc.FillSolidRect(&client, ColorManagerInstance().ColorByIndex(15));
    CTKMemDC memory(&dc, client, CTKPPaintManagerColorGradient(ColorManagerInstance().ColorByIndex(15)));
    CBitmap* previous = memory.SelectObject(&m_bitmap);
    // The copy is clipped to the smaller of the client area and the bitmap: a 400x300 client over
    // a 320x240 bitmap copies 320x240 and leaves the rest filled.
    const int width = client.Width() < info.bmWidth ? client.Width() : info.bmWidth;
    const int height = client.Height() < info.bmHeight ? client.Height() : info.bmHeight;
    const BOOL result = dc.BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
    memory.Discard();
    return result;
}

BOOL CDialogSkin::CtlColorStandard(CWnd& dialog, CDC& dc, CWnd* pControl, UINT nCtlColor, HWND hTitle,
                                   HBRUSH& brush) const
{
    const HWND hControl = pControl ? pControl->GetSafeHwnd() : nullptr;
    if (hControl && hControl == hTitle)
        dc.SetTextColor(RGB(255, 255, 255));
    if (nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
        return FALSE;
    dc.SetBkMode(TRANSPARENT);
    if (m_themed && m_brush) {
        CRect rect;
        pControl->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        // Shifting the brush origin by the control's offset in the dialog lines the pattern up
        // with the dialog's background behind the control.
        dc.SetBrushOrg(-rect.left, -rect.top);
        brush = m_brush;
    } else {
        brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return TRUE;
}

BOOL CDialogSkin::CtlColorPlain(CDC& dc, CWnd* pControl, UINT nCtlColor, HWND hTitle, HBRUSH& brush) const
{
    const HWND hControl = pControl ? pControl->GetSafeHwnd() : nullptr;
    if (hControl && hControl == hTitle)
        dc.SetTextColor(RGB(255, 255, 255));
    if (nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
        return FALSE;
    wchar_t className[16] = {};
    if (hControl)
        GetClassNameW(hControl, className, 16);
    // Edit controls coloured as statics get an opaque white background; other statics and buttons
    // are drawn transparently.
    if (_wcsicmp(className, L"Edit") == 0) {
        dc.SetBkColor(RGB(255, 255, 255));
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    } else {
        dc.SetBkMode(TRANSPARENT);
        brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return TRUE;
}

void CDialogSkin::GetFrameColors(int nTheme, COLORREF& topLeft, COLORREF& bottomRight)
{
    CTKPColorManager& colours = ColorManagerInstance();
    // Theme 2 uses one colour for all four edges; every other theme uses separate top-left and
    // bottom-right colours.
    if (nTheme == 2) {
        topLeft = bottomRight = colours.ColorByIndex(54);
    } else {
        topLeft = colours.ColorByIndex(16);
        bottomRight = colours.ColorByIndex(20);
    }
}

void CDialogSkin::PaintFrame(CWnd& dialog)
{
    CPaintDC dc(&dialog);
    CRect client;
    dialog.GetClientRect(&client);
    DrawFrame(dc, client);
}

void CDialogSkin::PrintClient(CWnd& dialog, CDC* pDC, UINT nFlags)
{
    if (!pDC)
        return;
    // The background is erased only when the print request asks for it; the frame is drawn either
    // way.
    if (nFlags & PRF_ERASEBKGND)
        EraseStretched(dialog, *pDC);
    CRect client;
    dialog.GetClientRect(&client);
    DrawFrame(*pDC, client);
}

void CDialogSkin::DrawFrame(CDC& dc, const CRect& client)
{
    COLORREF topLeft = 0;
    COLORREF bottomRight = 0;
    GetFrameColors(ThemeManagerInstance()->CurrentTheme(), topLeft, bottomRight);
    dc.Draw3dRect(&client, topLeft, bottomRight);
}

void CDialogSkin::ApplyTitleFont(CWnd& title) const
{
    // TRUE asks the control to redraw with the bold font; a window without a handle is skipped.
    if (title.GetSafeHwnd())
        title.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont.GetSafeHandle()), TRUE);
}
