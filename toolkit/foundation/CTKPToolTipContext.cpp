/*
 * Keeps the single tooltip window of toolkit bars and feeds it one tool at a time. TrackToolTip
 * filters mouse and keyboard messages and creates the window lazily for the owner's top-level
 * window in the chosen style. It hit-tests the owner for a tool, registers it (replacing the one
 * held in m_lastTool) and relays the message. Changing the style or style flags destroys the
 * window so the next track recreates it. A toolkit-drawn tip still answering a text request is
 * retired instead and freed by FreeRetiredTips later. Tool records own heap copies of their
 * strings, which ReleaseToolInfo frees.
 */
#include "CTKPToolTipContext.h"
#include "CCursorSource.h"
#include "CTKPOffice2007Images.h"
#include "CTKAuxData.h"
#include "CTKPColorManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPImageManager.h"
#include "CTKPMouseManager.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"

#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNAMIC(CTKPToolTipContext, CCmdTarget)

namespace {

const DWORD kComCtlWithTitles = 0x5004F;   // 5.79
const UINT kAddToolFlagsMask = 0x3FFFFFFF;

// Uses _wcsdup so ReleaseToolInfo can free the copy with free().
LPWSTR HeapCopy(LPCWSTR text)
{
    return text != nullptr ? _wcsdup(text) : nullptr;
}

// Key messages and every button-down or double-click, in client or non-client area, hide the tip.
bool IsDeactivatingMessage(UINT m)
{
    return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_SYSKEYDOWN && m <= WM_SYSDEADCHAR) ||
           m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN || m == WM_RBUTTONDBLCLK ||
           m == WM_MBUTTONDOWN || m == WM_MBUTTONDBLCLK || m == WM_NCLBUTTONDOWN || m == WM_NCLBUTTONDBLCLK ||
           m == WM_NCRBUTTONDOWN || m == WM_NCRBUTTONDBLCLK || m == WM_NCMBUTTONDOWN || m == WM_NCMBUTTONDBLCLK;
}

bool IsTrackingMessage(UINT m)
{
    return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE || m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP;
}

// GetKeyState is negative while a button is held, and tracking waits until all three are up.
bool AnyMouseButtonDown()
{
    return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
}

// pExtra exists only on records whose size marks them as extended, so base-size records answer
// null.
TKP_TOOLTIP_EXTRA* ExtraOf(TOOLINFOW* record)
{
    return IsExtendedToolInfo(record) ? static_cast<TKP_TOOLINFO_EX*>(record)->pExtra : nullptr;
}

// The callback marker and resource ids are not writable strings, so they are left untouched.
void StripInPlace(LPWSTR text)
{
    if (text != nullptr && text != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(text))
        StripMnemonicsInPlace(text);
}

}  // namespace

// The record owns its own text copy; the callback marker is stored as is, and a null text stays
// null.
void FillToolInfo(TOOLINFOW* record, HWND hwnd, UINT_PTR id, const RECT& rect, UINT flags, LPCWSTR text)
{
    record->hwnd = hwnd;
    record->uId = id;
    record->rect = rect;
    record->uFlags = flags;
    record->lpszText = text == LPSTR_TEXTCALLBACKW ? LPSTR_TEXTCALLBACKW : HeapCopy(text);
}

// Title and description are kept only when both are non-empty; otherwise the extra holds neither.
// ReleaseToolInfo does not free the image manager.
void FillToolInfoEx(TKP_TOOLINFO_EX* record, HWND hwnd, UINT_PTR id, const RECT& rect, UINT flags, LPCWSTR text,
                    LPCWSTR title, LPCWSTR description, CTKPImageManager* imageManager, const RECT* anchor)
{
    FillToolInfo(record, hwnd, id, rect, flags, text);
    if (!IsExtendedToolInfo(record))
        return;
    TKP_TOOLTIP_EXTRA* extra = new TKP_TOOLTIP_EXTRA();
    if (title != nullptr && title[0] != 0 && description != nullptr && description[0] != 0) {
        extra->lpszTitle = HeapCopy(title);
        extra->lpszDescription = HeapCopy(description);
    }
    extra->pImageManager = imageManager;
    if (anchor != nullptr)
        extra->rcAnchor = *anchor;
    record->pExtra = extra;
}

// Safe to call twice: afterwards the text is null (which IS_INTRESOURCE accepts) and pExtra is
// null, so the second call frees nothing.
void ReleaseToolInfo(TOOLINFOW* record)
{
    if (record->lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(record->lpszText))
        free(record->lpszText);
    record->lpszText = nullptr;
    if (TKP_TOOLTIP_EXTRA* extra = ExtraOf(record)) {
        free(extra->lpszTitle);
        free(extra->lpszDescription);
        delete extra;
        static_cast<TKP_TOOLINFO_EX*>(record)->pExtra = nullptr;
    }
}

// Tips wrap at half the screen width by default. Both fonts come from the system status font, one
// at normal weight and one bold.
CTKPToolTipContext::CTKPToolTipContext()
    : m_dwComCtlVersion(OsVersionInfo::GetComCtlVersion()), m_nMaxTipWidth(GetSystemMetrics(SM_CXSCREEN) / 2),
      m_rcMargins(0, 0, 0, 0), m_lastTool()
{
    NONCLIENTMETRICSW metrics;
    LoadNonClientMetrics(&metrics);
    LOGFONTW font = metrics.lfStatusFont;
    font.lfWeight = FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&font);
}

// DestroyToolTip may retire the current tip, so every retired tip is then freed, even one still
// answering.
CTKPToolTipContext::~CTKPToolTipContext()
{
    DestroyToolTip();
    FreeRetiredTips(true);
}

// The top owner and last tool are forgotten too, so the next TrackToolTip creates a fresh window
// and adds the tool again.
void CTKPToolTipContext::DestroyToolTip()
{
    if (m_pToolTip != nullptr) {
        auto* own = dynamic_cast<CTKPToolTipContextToolTip*>(m_pToolTip);
        if (own != nullptr && own->IsAnswering()) {
            // The owner changes the style while it answers the tip for a text: the tip is still
            // in that call, so it is only let go now and freed once the call is over.
            own->Retire();
            m_retiredTips.push_back(own);
        } else {
            m_pToolTip->DestroyWindow();
            delete m_pToolTip;
        }
        m_pToolTip = nullptr;
    }
    m_hTopOwner = nullptr;
    ReleaseToolInfo(&m_lastTool);
    m_lastTool = TKP_TOOLINFO_EX();
    m_nLastToolId = -1;
}

// The static_cast holds because DestroyToolTip is the only place that fills m_retiredTips, and
// only with CTKPToolTipContextToolTip objects. With all false, tips still answering are kept for a
// later call.
void CTKPToolTipContext::FreeRetiredTips(bool all)
{
    std::vector<CWnd*> kept;
    for (CWnd* tip : m_retiredTips) {
        if (!all && static_cast<CTKPToolTipContextToolTip*>(tip)->IsAnswering()) {
            kept.push_back(tip);
            continue;
        }
        tip->DestroyWindow();
        delete tip;
    }
    m_retiredTips.swap(kept);
}

// The window is destroyed so the next track builds it in the new style.
void CTKPToolTipContext::SetStyle(int style)
{
    if (style == m_nStyle)
        return;
    m_nStyle = style;
    DestroyToolTip();
}

// For example, flags 0x1 with add 0x2 and remove 0x1 become 0x2. They differ, so the window is
// rebuilt.
void CTKPToolTipContext::ModifyToolTipStyle(DWORD remove, DWORD add)
{
    const DWORD flags = (m_dwStyleFlags | add) & ~remove;
    if (flags == m_dwStyleFlags)
        return;
    m_dwStyleFlags = flags;
    DestroyToolTip();
}

void CTKPToolTipContext::ShowTitleAndDescription(BOOL show, int titleIcon)
{
    m_bShowTitle = show;
    m_nTitleIcon = titleIcon;
}

void CTKPToolTipContext::ShowImage(BOOL show, int idOffset)
{
    m_bShowIcon = show;
    m_nIconIdOffset = idOffset;
}

// Other values of which are ignored. -1 leaves the control's own delay, since SetUpToolTip skips
// -1.
void CTKPToolTipContext::SetDelayTime(DWORD which, int milliseconds)
{
    if (which == TTDT_INITIAL)
        m_nDelayInitial = milliseconds;
    else if (which == TTDT_RESHOW)
        m_nDelayReshow = milliseconds;
    else if (which == TTDT_AUTOPOP)
        m_nDelayAutoPop = milliseconds;
}

// -1 means no colour was set, so the colour manager's info-background colour is used. The text
// colour is answered raw, -1 included.
COLORREF CTKPToolTipContext::GetTipBkColor() const
{
    return m_clrBack != static_cast<COLORREF>(-1) ? m_clrBack : ColorManagerInstance().ColorByIndex(COLOR_INFOBK);
}

COLORREF CTKPToolTipContext::GetTipTextColor() const
{
    return m_clrText;
}

void CTKPToolTipContext::DeactivateToolTip()
{
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr)
        ::SendMessageW(m_pToolTip->m_hWnd, TTM_ACTIVATE, FALSE, 0);
}

// Standard and balloon styles use the common control; every other style gets a toolkit-drawn
// window that keeps a pointer to this context. A window that fails to create is deleted and null
// is answered, which makes TrackToolTip give up for that message.
CWnd* CTKPToolTipContext::CreateToolTipWindow(CWnd* topOwner)
{
    const DWORD flags = m_dwStyleFlags | TTS_ALWAYSTIP | TTS_NOPREFIX;
    const HWND owner = topOwner != nullptr ? topOwner->m_hWnd : nullptr;
    if (m_nStyle == styleStandard || m_nStyle == styleBalloon) {
        CStandardToolTip* tip = new CStandardToolTip();
        if (!tip->Create(topOwner, flags | (m_nStyle == styleBalloon ? TTS_BALLOON : 0))) {
            delete tip;
            return nullptr;
        }
        return tip;
    }
    CTKPToolTipContextToolTip* tip = nullptr;
    if (m_nStyle == styleLuna)
        tip = new CLunaToolTip(this);
    else if (m_nStyle == styleOffice2007)
        tip = new COffice2007ToolTip(this);
    else if (m_nStyle == styleRichText)
        tip = new CRichEditToolTip(this);
    else
        tip = new CTKPToolTipContextToolTip(this);
    // A shadow is drawn only when kNoShadow is not set and the system is Windows XP or later.
    const BOOL shadow = !(m_dwStyleFlags & kNoShadow) && tkp::GetOsVersionInfo().IsWinXPOrLater();
    if (!tip->CreateTip(owner, flags, shadow)) {
        delete tip;
        return nullptr;
    }
    return tip;
}

// Needs m_pToolTip. Colours and delays still at -1 keep the control's defaults. The tip ends
// inactive, so it shows only once TrackToolTip activates it.
void CTKPToolTipContext::SetUpToolTip()
{
    const HWND tip = m_pToolTip->m_hWnd;
    ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, m_nMaxTipWidth);
    ::SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<const RECT*>(&m_rcMargins)));
    if (m_clrBack != static_cast<COLORREF>(-1))
        ::SendMessageW(tip, TTM_SETTIPBKCOLOR, m_clrBack, 0);
    if (m_clrText != static_cast<COLORREF>(-1))
        ::SendMessageW(tip, TTM_SETTIPTEXTCOLOR, m_clrText, 0);
    if (m_nDelayAutoPop != -1)
        ::SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(m_nDelayAutoPop, 0));
    if (m_nDelayInitial != -1)
        ::SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(m_nDelayInitial, 0));
    if (m_nDelayReshow != -1)
        ::SendMessageW(tip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(m_nDelayReshow, 0));
    ::SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
}

// Walks up from hwnd to the first window carrying tooltip flags, and passes only when that window
// is the owner. A flagless child of the owner bar thus reaches the bar and passes.
bool CTKPToolTipContext::PassesOwnerTest(CWnd* owner, HWND hwnd) const
{
    for (HWND h = hwnd; h != nullptr; h = ::GetParent(h)) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd != nullptr && (wnd->m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)) != 0)
            return wnd == owner;
    }
    return false;
}

bool CTKPToolTipContext::SameTool(const TOOLINFOW& a, const TOOLINFOW& b) const
{
    return a.hwnd == b.hwnd && a.uId == b.uId && EqualRect(&a.rect, &b.rect);
}

// The message is retargeted to the window under the cursor, with the point in that window's client
// coordinates. When no window is there, the message goes as it came.
void CTKPToolTipContext::RelayToTip(const MSG* message)
{
    MSG relayed = *message;
    const HWND under = WindowFromPoint(message->pt);
    if (under != nullptr) {
        POINT client = message->pt;
        ::ScreenToClient(under, &client);
        relayed.hwnd = under;
        relayed.lParam = MAKELPARAM(client.x, client.y);
    }
    ::SendMessageW(m_pToolTip->m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void CTKPToolTipContext::TrackToolTip(CWnd* owner, const MSG* message)
{
    TrackToolTip(owner, message, false);
}

void CTKPToolTipContext::RelayWindowMessage(CWnd* owner, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message of a toolkit bar passes here: the tracking step acts on mouse moves, button
    // releases and the messages that hide the tip, and only the moves and releases use the position.
    const bool tracking = IsTrackingMessage(message);
    if (!tracking && !IsDeactivatingMessage(message))
        return;
    // The point stays 0,0 for deactivating messages, since they never use it.
    MSG msg = {owner != nullptr ? owner->m_hWnd : nullptr, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {0, 0}};
    if (tracking)
        msg.pt = CCursorSource::Current().Position();
    TrackToolTip(owner, &msg, true);
}

// The forced path comes from RelayWindowMessage and skips the owner test. Only mouse moves and
// button releases with no button held, or deactivating messages, go past the filter.
void CTKPToolTipContext::TrackToolTip(CWnd* owner, const MSG* message, bool forced)
{
    FreeRetiredTips(false);
    if (owner == nullptr || owner->m_hWnd == nullptr || message == nullptr)
        return;
    const UINT m = message->message;
    const bool deactivating = IsDeactivatingMessage(m);
    if (!deactivating && (!IsTrackingMessage(m) || AnyMouseButtonDown()))
        return;
    if (!forced && !PassesOwnerTest(owner, message->hwnd))
        return;
    if (deactivating) {
        DeactivateToolTip();
        return;
    }
    // A visible tip is hidden once the owner's top-level window is no longer in the foreground.
    if (m_pToolTip != nullptr && ::IsWindowVisible(m_pToolTip->m_hWnd) && !IsTopOwnerForeground(owner->m_hWnd)) {
        DeactivateToolTip();
        return;
    }
    CWnd* topOwner = owner->GetTopLevelOwner();
    const HWND top = topOwner != nullptr ? topOwner->m_hWnd : owner->m_hWnd;
    // A tip belongs to one top-level window, so moving to another one rebuilds it.
    if (m_pToolTip != nullptr && m_hTopOwner != top)
        DestroyToolTip();
    if (m_pToolTip == nullptr) {
        m_pToolTip = CreateToolTipWindow(topOwner != nullptr ? topOwner : owner);
        if (m_pToolTip == nullptr)
            return;
        m_hTopOwner = top;
        SetUpToolTip();
    }

    TKP_TOOLINFO_EX record = {};
    // The extended size is offered only when a title or icon will be shown, so only then can the
    // hit test fill the extra.
    record.cbSize = (m_bShowTitle || m_bShowIcon) ? kToolInfoExSize : kToolInfoSize;
    POINT client = message->pt;
    ::ScreenToClient(owner->m_hWnd, &client);
    const INT_PTR id = owner->OnToolHitTest(CPoint(client), &record);
    TKP_TOOLTIP_EXTRA* extra = ExtraOf(&record);
    // A title equal to the description is dropped, so only the description shows and the title is
    // cleared further down.
    if (extra != nullptr && extra->lpszTitle != nullptr && extra->lpszDescription != nullptr &&
        wcscmp(extra->lpszTitle, extra->lpszDescription) == 0) {
        free(extra->lpszTitle);
        extra->lpszTitle = nullptr;
    }
    // CreateToolTipWindow always gives the window TTS_NOPREFIX. Unless that flag is also in
    // m_dwStyleFlags, mnemonic markers are stripped here.
    if (!(m_dwStyleFlags & TTS_NOPREFIX)) {
        StripInPlace(record.lpszText);
        if (extra != nullptr) {
            StripInPlace(extra->lpszTitle);
            StripInPlace(extra->lpszDescription);
        }
    }

    // Same tool as last time: the new record is discarded and the message is only relayed, which
    // keeps the tip's timers running.
    if (id != -1 && id == m_nLastToolId && SameTool(record, m_lastTool)) {
        ReleaseToolInfo(&record);
        RelayToTip(message);
        return;
    }
    const HWND tip = m_pToolTip->m_hWnd;
    // The previous tool is removed with the base record size, whatever size it was added with.
    if (m_nLastToolId != -1) {
        TOOLINFOW removed = m_lastTool;
        removed.cbSize = kToolInfoSize;
        ::SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&removed));
    }
    ReleaseToolInfo(&m_lastTool);
    m_lastTool = TKP_TOOLINFO_EX();
    m_nLastToolId = -1;
    // The hit test found no tool (-1), so the tip is hidden and nothing is registered.
    if (id == -1) {
        ReleaseToolInfo(&record);
        DeactivateToolTip();
        return;
    }
    TKP_TOOLINFO_EX added = record;
    // The record itself keeps all its flags, so kForceShow is still read unmasked below.
    added.uFlags &= kAddToolFlagsMask;
    // The common controls want their own record size; the toolkit's window reads the extension.
    if (m_nStyle == styleStandard || m_nStyle == styleBalloon)
        added.cbSize = kToolInfoSize;
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(static_cast<TOOLINFOW*>(&added)));
    // Titles are set for every style except rich text. Standard additionally needs common controls
    // newer than kComCtlWithTitles. With a title, the description replaces the tip text; without
    // one, any earlier title is cleared.
    if (m_nStyle != styleRichText && (m_dwComCtlVersion > kComCtlWithTitles || m_nStyle != styleStandard)) {
        if (extra != nullptr && extra->lpszTitle != nullptr && extra->lpszDescription != nullptr) {
            ::SendMessageW(tip, TTM_SETTITLEW, m_nTitleIcon, reinterpret_cast<LPARAM>(extra->lpszTitle));
            TOOLINFOW text = added;
            text.lpszText = extra->lpszDescription;
            ::SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&text));
        } else {
            ::SendMessageW(tip, TTM_SETTITLEW, 0, reinterpret_cast<LPARAM>(L""));
        }
    }
    // The icon id is the tool id plus m_nIconIdOffset. A null icon is sent when none is found,
    // which clears the previous one.
    if (m_bShowIcon) {
        CTKPImageManagerIcon* icon = nullptr;
        if (extra != nullptr && extra->pImageManager != nullptr)
            icon = extra->pImageManager->FindIcon(static_cast<UINT>(id + m_nIconIdOffset), 1);
        ::SendMessageW(tip, TKP_TTM_SETICON, 0, reinterpret_cast<LPARAM>(icon));
    }
    // A tip may show when the hit test asks for it or the owner's window is the active one.
    if ((record.uFlags & kForceShow) || IsTopOwnerForeground(owner->m_hWnd)) {
        ::SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
        ::SetWindowPos(tip, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    }
    // Relaying can make the tip ask its owner for text, and the owner may change the style
    // meanwhile. That replaces m_pToolTip, and the new window has no such tool.
    const CWnd* relayedTo = m_pToolTip;
    RelayToTip(message);
    if (m_pToolTip != relayedTo) {
        // The owner changed the style while the tip asked for the text: the tool went with the tip.
        ReleaseToolInfo(&record);
        return;
    }
    // The record's strings now belong to m_lastTool until the next tool change or DestroyToolTip.
    m_lastTool = record;
    m_nLastToolId = id;
}

// Luna schemes 1 to 3 use a fixed gradient and that scheme's border colour. Any other scheme runs
// from the tip background colour to white with the first, black border.
void CTKPToolTipContext::CLunaToolTip::DrawBackground(CDC& dc, const CRect& rect)
{
    static const COLORREF kBorders[] = {RGB(0, 0, 0), 0x800000, 0x385D3F, 0x6F4B4B};
    const int scheme = ColorManagerInstance().GetCurrentLunaScheme();
    const bool luna = scheme >= 1 && scheme <= 3;
    const COLORREF from = luna ? 0x97D4FF : m_pContext->GetTipBkColor();
    const COLORREF to = luna ? 0xC8F2FF : RGB(255, 255, 255);
    DrawHelpers().FillGradient(&dc, rect, from, to, FALSE);
    CBrush border;
    border.CreateSolidBrush(kBorders[luna ? scheme : 0]);
    ::FrameRect(dc.m_hDC, rect, static_cast<HBRUSH>(border.m_hObject));
}

// Colours come from the Office 2007 image store's Window section, with built-in fallbacks when an
// entry is missing.
void CTKPToolTipContext::COffice2007ToolTip::DrawBackground(CDC& dc, const CRect& rect)
{
    const CTKPOffice2007Images* store = GetOffice2007Images();
    const LPCWSTR kSection = L"Window";
    const COLORREF light = store->GetColor(kSection, L"TooltipLight", RGB(255, 255, 255));
    const COLORREF dark = store->GetColor(kSection, L"TooltipDark", 0xEFD9C9);
    DrawHelpers().FillGradient(&dc, rect, light, dark, FALSE);
    CBrush border;
    border.CreateSolidBrush(store->GetColor(kSection, L"TooltipBorder", 0x767676));
    ::FrameRect(dc.m_hDC, rect, static_cast<HBRUSH>(border.m_hObject));
}

COLORREF CTKPToolTipContext::COffice2007ToolTip::GetTextColor() const
{
    return 0x4C4C4C;
}

// Measuring and drawing both call this, so they see the same format and text. The font height is
// converted to twips: lfHeight -13 at 96 pixels per inch gives 13*1440/96 = 195. Effects are
// cleared so no bold or other effect carries over.
void CTKPToolTipContext::CRichEditToolTip::PrepareRenderer(CDC& dc, const CString& text)
{
    LOGFONTW font = {};
    GetObjectW(m_pContext->GetNormalFont().m_hObject, sizeof(font), &font);
    CHARFORMATW format = m_renderer.GetCharFormat();
    const int pixelsPerInch = GetDeviceCaps(dc.m_hDC, LOGPIXELSY);
    format.yHeight = pixelsPerInch != 0 ? -font.lfHeight * 1440 / pixelsPerInch : format.yHeight;
    lstrcpynW(format.szFaceName, font.lfFaceName, LF_FACESIZE);
    format.crTextColor = GetEffectiveTextColor();
    format.dwEffects = 0;
    m_renderer.SetCharFormat(&format);
    m_renderer.SetText(text);
}

CSize CTKPToolTipContext::CRichEditToolTip::MeasureBody(CDC& dc, const CString& text, int limit)
{
    PrepareRenderer(dc, text);
    return m_renderer.GetTextExtent(&dc, limit);
}

void CTKPToolTipContext::CRichEditToolTip::DrawBody(CDC& dc, const CString& text, CRect& rect, UINT)
{
    PrepareRenderer(dc, text);
    m_renderer.DrawText(&dc, rect);
}
