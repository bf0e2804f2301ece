/*
 * Drives a static control as a link. Initialisation runs once: from WM_CREATE for windows made
 * through the class, or when an existing window is subclassed. It adds SS_NOTIFY, sets the link
 * font and, for a text control without a URL, takes the window text as URL. Hover is tracked by a
 * short timer that a mouse move over the text starts and that stops once the pointer leaves.
 * Hover, focus, visited and colour changes all repaint through Redraw, and CtlColor picks the text
 * colour on each paint. A click, or Enter or Space, opens the URL through ShellAccess, marks the
 * link visited and shows a message when the shell fails.
 */
#include "CTKHyperLink.h"
#include "CCursorSource.h"
#include "CTKAuxData.h"
#include "CTKMemDC.h"
#include "CTKPColorManager.h"
#include "CTKPResourceManager.h"
#include <shellapi.h>

IMPLEMENT_DYNAMIC(CTKHyperLink, CStatic)

BEGIN_MESSAGE_MAP(CTKHyperLink, CStatic)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// Polling interval of the hover timer; the timer notices the pointer leaving the text, which mouse
// moves alone may not report.
const UINT kHoverIntervalMs = 10;
const DWORD kBackgroundIndex = 15;       // button face
// -1 in m_clrBack means the link shows the parent's background.
const COLORREF kParentBackground = static_cast<COLORREF>(-1);
const INT_PTR kShellSuccessAbove = 32;   // ShellExecute answers more than 32 on success
// SS_LEFT, SS_CENTER and SS_RIGHT are 0 to 2, so a type value up to SS_RIGHT is text. SS_ICON and
// the later types are above it.
const DWORD kTextStyleLimit = SS_RIGHT;  // SS_LEFT, SS_CENTER and SS_RIGHT are text styles
const DWORD kStyleTypeMask = 0xFF;

struct ErrorString {
    int code;
    UINT stringId;
};
// Shell results of ShellExecute and the message each one shows.
const ErrorString kErrorStrings[] = {
    {0, 9357},
    {ERROR_FILE_NOT_FOUND, 9358},
    {ERROR_PATH_NOT_FOUND, 9359},
    {SE_ERR_ACCESSDENIED, 9360},
    {SE_ERR_OOM, 9361},
    {ERROR_BAD_FORMAT, 9362},
    {SE_ERR_SHARE, 9363},
    {SE_ERR_ASSOCINCOMPLETE, 9364},
    {SE_ERR_DDETIMEOUT, 9365},
    {SE_ERR_DDEFAIL, 9366},
    {SE_ERR_DDEBUSY, 9367},
    {SE_ERR_NOASSOC, 9368},
    {SE_ERR_DLLNOTFOUND, 9369},
};

} // namespace

INT_PTR CTKHyperLink::ShellAccess::OpenFile(LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int showCommand)
{
    return reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", file, parameters, directory, showCommand));
}

int CTKHyperLink::ShellAccess::ShowMessage(LPCWSTR text, UINT type)
{
    return AfxMessageBox(text, type);
}

CTKHyperLink::CTKHyperLink()
{
    // Uses the system hand cursor, or the toolkit's cursor resource when the system has none.
    m_hcurLink = ::LoadCursorW(nullptr, IDC_HAND);
    if (m_hcurLink == nullptr)
        m_hcurLink = GetThreadResourceManager()->LoadCursor(kHandCursorResource);
}

CTKHyperLink::~CTKHyperLink()
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.DestroyWindow();
}

BOOL CTKHyperLink::PreCreateWindow(CREATESTRUCT& cs)
{
    // Created through this class: WM_CREATE initialises, not the subclassing.
    m_bNeedsInit = FALSE;
    return CStatic::PreCreateWindow(cs);
}

void CTKHyperLink::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // MFC also calls PreSubclassWindow for windows this class creates. Because PreCreateWindow
    // cleared the flag, those windows wait for OnCreate, and initialisation runs once either way.
    if (m_bNeedsInit)
        Initialize();
}

int CTKHyperLink::OnCreate(LPCREATESTRUCT createStruct)
{
    // The static control's own creation runs first, so Initialize works on a complete window.
    if (Default() == -1)
        return -1;
    (void)createStruct;
    Initialize();
    return 0;
}

void CTKHyperLink::Initialize()
{
    // Only a text control with no URL yet takes its caption as the URL.
    if (IsTextControl() && m_strURL.IsEmpty()) {
        CString text;
        GetWindowText(text);
        SetURL(text);
    }
    // Without SS_NOTIFY a static control sends no STN_CLICKED, and OnClicked would never run.
    ModifyStyle(0, SS_NOTIFY);
    SetLinkFont();
}

BOOL CTKHyperLink::IsTextControl() const
{
    return (GetStyle() & kStyleTypeMask) <= kTextStyleLimit;
}

void CTKHyperLink::SetURL(LPCTSTR url)
{
    // Null clears the URL. The tooltip text is taken from the URL only while it is empty, so a
    // later SetURL leaves an earlier tooltip as it is.
    m_strURL = url != nullptr ? url : L"";
    if (m_strToolTip.IsEmpty())
        m_strToolTip = m_strURL;
    // Before the window exists, only the strings are stored, and no tooltip is made.
    if (m_strToolTip.IsEmpty() || GetSafeHwnd() == nullptr)
        return;
    // An existing tooltip only has its text updated; otherwise the tooltip is created on first use
    // and registered for this control.
    if (m_toolTip.GetSafeHwnd() != nullptr) {
        m_toolTip.UpdateTipText(m_strToolTip, this);
        return;
    }
    if (m_toolTip.Create(this)) {
        m_toolTip.AddTool(this, m_strToolTip);
        m_toolTip.Activate(m_bToolTipEnabled);
    }
}

void CTKHyperLink::SetColors(COLORREF link, COLORREF visited, COLORREF hover)
{
    m_clrLink = link;
    m_clrVisited = visited;
    m_clrHover = hover;
    Redraw();
}

void CTKHyperLink::SetVisited(BOOL visited)
{
    m_bVisited = visited;
    Redraw();
}

void CTKHyperLink::SetBackColor(COLORREF colour)
{
    m_clrBack = colour;
    Redraw();
}

COLORREF CTKHyperLink::GetBackColor() const
{
    // Example: with m_clrBack still -1, the answer is colour index 15, not -1.
    return m_clrBack == kParentBackground ? ColorManagerInstance().ColorByIndex(kBackgroundIndex) : m_clrBack;
}

void CTKHyperLink::SetUnderline(BOOL underline)
{
    m_bUnderline = underline;
    SetLinkFont();
}

BOOL CTKHyperLink::CreateLinkFont(CFont& font, BOOL underline)
{
    LOGFONTW logFont = {};
    // Copies the control's current font, or the system message font when the control has none or
    // it can't be read, and changes only the underline.
    HFONT current = GetSafeHwnd() != nullptr ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    if (current == nullptr || ::GetObjectW(current, sizeof(logFont), &logFont) == 0) {
        NONCLIENTMETRICSW metrics;
        logFont = LoadNonClientMetrics(&metrics)->lfMessageFont;
    }
    logFont.lfUnderline = underline ? TRUE : FALSE;
    // Any font already in the CFont is deleted before the new one is made into it.
    font.DeleteObject();
    return font.CreateFontIndirect(&logFont);
}

void CTKHyperLink::SetLinkFont()
{
    // Before the window exists there is nothing to set; Initialize calls this again later.
    if (GetSafeHwnd() == nullptr)
        return;
    // The control keeps using the old font until it has the new one.
    CFont made;
    if (!CreateLinkFont(made, m_bUnderline))
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(made.GetSafeHandle()), FALSE);
    // m_linkFont owns the handle the control now uses, and keeps it alive until the next font
    // replaces it.
    m_linkFont.DeleteObject();
    m_linkFont.Attach(made.Detach());
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

CRect CTKHyperLink::TextRect() const
{
    CRect client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);
    HDC dc = ::GetDC(m_hWnd);
    // Measures with the control's own font, so the width matches what is drawn.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);

    // The rectangle starts at the client's top-left and is moved only sideways. Example: client
    // width 100 and text 40 give an offset of 30 for SS_CENTER and 60 for SS_RIGHT.
    CRect rect(client.left, client.top, client.left + extent.cx, client.top + extent.cy);
    switch (GetStyle() & kStyleTypeMask) {
    case SS_CENTER:
        rect.OffsetRect((client.Width() - extent.cx) / 2, 0);
        break;
    case SS_RIGHT:
        rect.OffsetRect(client.Width() - extent.cx, 0);
        break;
    default:
        break;
    }
    return rect;
}

BOOL CTKHyperLink::IsMouseOverText() const
{
    // For a non-text control the whole area counts as the link.
    if (!IsTextControl())
        return TRUE;
    POINT cursor = CCursorSource::Current().Position();
    ::ScreenToClient(m_hWnd, &cursor);
    return TextRect().PtInRect(cursor);
}

COLORREF CTKHyperLink::CurrentTextColor() const
{
    // The keyboard's focus shows as the pointer's hover does.
    if (m_bHover || (GetSafeHwnd() != nullptr && ::GetFocus() == GetSafeHwnd()))
        return m_clrHover;
    return m_bVisited ? m_clrVisited : m_clrLink;
}

void CTKHyperLink::OnMouseMove(UINT flags, CPoint point)
{
    CStatic::OnMouseMove(flags, point);
    // Only a text control starts the hover timer. Repeated calls just reset the same timer id.
    if (IsTextControl() && IsMouseOverText())
        SetTimer(kHoverTimer, kHoverIntervalMs, nullptr);
}

void CTKHyperLink::OnTimer(UINT_PTR id)
{
    if (id != kHoverTimer) {
        CStatic::OnTimer(id);
        return;
    }
    // Hover redraws only when it changes. The timer stops as soon as the pointer is off the text.
    const BOOL over = IsMouseOverText();
    if (over != m_bHover) {
        m_bHover = over;
        Redraw();
    }
    if (!over)
        KillTimer(kHoverTimer);
}

BOOL CTKHyperLink::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // Shows the hand only over the text; elsewhere the static's default cursor shows.
    if (m_hcurLink != nullptr && IsMouseOverText()) {
        ::SetCursor(m_hcurLink);
        return TRUE;
    }
    return CStatic::OnSetCursor(wnd, hitTest, message);
}

HBRUSH CTKHyperLink::CtlColor(CDC* dc, UINT ctlColor)
{
    (void)ctlColor;
    // Without the parent's background, the brush is the null brush and the text is drawn
    // transparently over what OnPaint filled.
    HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    HWND parent = ::GetParent(m_hWnd);
    if (m_clrBack == kParentBackground && parent != nullptr) {
        // The parent's own default answer, so the link sits on the parent's background.
        brush = reinterpret_cast<HBRUSH>(::DefWindowProcW(parent, WM_CTLCOLORSTATIC,
                                                          reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                                          reinterpret_cast<LPARAM>(m_hWnd)));
    }
    if (IsTextControl())
        dc->SetTextColor(CurrentTextColor());
    dc->SetBkMode(TRANSPARENT);
    return brush;
}

BOOL CTKHyperLink::OnClicked()
{
    // A click beside the text of a text control does nothing here.
    if (IsMouseOverText()) {
        if (m_bOpenOnClick)
            m_bVisited = GotoURL(m_strURL, SW_SHOW);
        else
            m_bVisited = TRUE;
        Redraw();
        // The tooltip is hidden so it does not stay over what the click opened.
        if (m_toolTip.GetSafeHwnd() != nullptr && m_bToolTipEnabled)
            m_toolTip.Pop();
    }
    // A text control's click also reaches the parent (dialogs handle it there).
    return !IsTextControl();
}

BOOL CTKHyperLink::GotoURL(LPCTSTR file, int showCommand, LPCTSTR parameters, LPCTSTR directory)
{
    const CString target = file != nullptr ? CString(file) : m_strURL;
    // The result is a shell code: above 32 is success. Anything else, such as 2 for
    // ERROR_FILE_NOT_FOUND, is reported.
    const INT_PTR result = ShellAccess::Current().OpenFile(target.GetString(), parameters, directory, showCommand);
    if (result > kShellSuccessAbove)
        return TRUE;
    ReportError(static_cast<int>(result));
    return FALSE;
}

UINT CTKHyperLink::ErrorStringId(int code)
{
    // Looks the code up in kErrorStrings. A code not listed gets kOtherErrorString, which
    // ReportError formats with the code.
    for (const ErrorString& entry : kErrorStrings) {
        if (entry.code == code)
            return entry.stringId;
    }
    return kOtherErrorString;
}

void CTKHyperLink::ReportError(int code)
{
    const UINT id = ErrorStringId(code);
    CString text;
    GetThreadResourceManager()->LoadString(&text, id);
    if (id == kOtherErrorString) {
        CString formatted;
        // Only the general message takes the number, through its format string.
        formatted.Format(text.GetString(), code);
        text = formatted;
    }
    ShellAccess& shell = ShellAccess::Current();
    shell.Beep(MB_ICONEXCLAMATION);
    shell.ShowMessage(text.GetString(), MB_ICONEXCLAMATION);
}

BOOL CTKHyperLink::PaintsItself() const
{
    // A transparent control, or one on its parent's background, is erased and painted by the
    // static control's default handling.
    return (GetExStyle() & WS_EX_TRANSPARENT) != 0 || m_clrBack == kParentBackground;
}

BOOL CTKHyperLink::OnEraseBkgnd(CDC* dc)
{
    if (PaintsItself())
        return CStatic::OnEraseBkgnd(dc);
    // OnPaint fills the whole client with m_clrBack, so erasing first is not needed.
    return TRUE;   // the paint fills the background
}

void CTKHyperLink::OnPaint()
{
    if (PaintsItself()) {
        Default();
        return;
    }
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CTKPPaintManagerColorGradient background;
    background.SetBaseColor(m_clrBack);
    // The static draws its text into the memory DC, whose background is m_clrBack.
    CTKMemDC memory(&paint, client, background);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
}

void CTKHyperLink::OnWindowPosChanged(WINDOWPOS* pos)
{
    CStatic::OnWindowPosChanged(pos);
    // The text's position depends on the client width when centred or right-aligned, so the whole
    // control is repainted.
    Invalidate();
}

BOOL CTKHyperLink::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() != nullptr && m_bToolTipEnabled)
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

UINT CTKHyperLink::OnGetDlgCode()
{
    // Enter on the link follows it instead of pressing the dialog's default button.
    const MSG* message = reinterpret_cast<const MSG*>(GetCurrentMessage()->lParam);
    const bool enter = message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
    // Only a text control asks for Enter; Space needs no request.
    return CStatic::OnGetDlgCode() | (enter && IsTextControl() ? DLGC_WANTMESSAGE : 0);
}

void CTKHyperLink::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const UINT kRepeatFlag = 0x4000; // the key was down already: held, not pressed again
    // A disabled link ignores the keys.
    if ((key == VK_RETURN || key == VK_SPACE) && (flags & kRepeatFlag) == 0 && IsWindowEnabled()) {
        FollowFromKeyboard();
        return;
    }
    CStatic::OnKeyDown(key, repeat, flags);
}

void CTKHyperLink::FollowFromKeyboard()
{
    // The same visited rule as a click on the text.
    if (m_bOpenOnClick)
        m_bVisited = GotoURL(m_strURL, SW_SHOW);
    else
        m_bVisited = TRUE;
    Redraw();
    // The parent hears of it as of a click, once the key has been dealt with: a dialog that the
    // parent opens then reads no part of it.
    if (IsTextControl())
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), STN_CLICKED),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CTKHyperLink::OnSetFocus(CWnd* oldWnd)
{
    CStatic::OnSetFocus(oldWnd);
    // Focus changes the text colour to or from the hover colour, so the link is repainted.
    Redraw();
}

void CTKHyperLink::OnKillFocus(CWnd* newWnd)
{
    CStatic::OnKillFocus(newWnd);
    Redraw();
}

void CTKHyperLink::Redraw()
{
    // Setters may run before the window exists; then the new state shows at the first paint.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
