/*
 * Reads and writes one command-bar layout through a state store and fits stored coordinates to the
 * current screen. Load reads in this order: the summary section for the bar count and saved screen
 * size, one section per bar record, one per dock bar, then the root section for the status-bar
 * value. Save writes the same sections, with the bar records before the summary so that the stored
 * count is the number actually written. The saved and current screen sizes are the shared state
 * that AdjustPoint and AdjustDockRect read to decide whether to scale. The Screen hooks supply
 * monitor work areas and the icon size.
 */
#include "CTKPCommandBarsLayout.h"

#include "CTKPCommandBarsStateStore.h"
#include "CTKPPropExchange.h"

#include <algorithm>

namespace {
// Works in long long so callers can pass differences of ints without overflow. max is applied
// last, so when high is below low the result is low: value 50, low 0, high -10 gives 0.
int ClampInt(long long value, long long low, long long high)
{
    return static_cast<int>(std::max(low, std::min(high, value)));
}

// Drops the reference OpenSection handed out.
struct SectionHolder {
    explicit SectionHolder(CTKPPropExchange* section) : m_section(section) {}
    ~SectionHolder() { ReleasePropExchangeSection(m_section); }
    SectionHolder(const SectionHolder&) = delete;
    SectionHolder& operator=(const SectionHolder&) = delete;
    // Copying is deleted so each section is released exactly once, at scope end.
    CTKPPropExchange* operator->() const { return m_section; }
    CTKPPropExchange* Get() const { return m_section; }
    CTKPPropExchange* m_section;
};

// Formats pattern with prefix and number; a pattern with only %s, such as "%s-Summary", ignores
// the number.
CString SectionName(LPCWSTR prefix, LPCWSTR pattern, int number)
{
    CString name;
    name.Format(pattern, prefix, number);
    return name;
}
}

CSize CTKPCommandBarsLayout::Screen::ScreenSize() const
{
    return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

bool CTKPCommandBarsLayout::Screen::WorkArea(CPoint point, CRect* work) const
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    // MONITOR_DEFAULTTONEAREST maps a point that lies off every monitor to the closest one; the
    // false path covers GetMonitorInfoW failing.
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info))
        return false;
    *work = CRect(info.rcWork);
    return true;
}

CSize CTKPCommandBarsLayout::Screen::IconSize() const
{
    return CSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
}

// The current screen size is read once here. The saved size stays 0 by 0 until Load reads it, so
// IsScaling is false before then.
CTKPCommandBarsLayout::CTKPCommandBarsLayout() : m_szScreen(Screen::Current().ScreenSize()), m_szSavedScreen(0, 0)
{
}

CRect CTKPCommandBarsLayout::GetWorkArea(CPoint point) const
{
    CRect work;
    if (Screen::Current().WorkArea(point, &work))
        return work;
    // Fallback: the whole screen from the origin, using the size read at construction or given to
    // SetScreenSize.
    return CRect(0, 0, m_szScreen.cx, m_szScreen.cy);
}

BOOL CTKPCommandBarsLayout::IsScaling() const
{
    // A profile without ScreenCX/ScreenCY leaves the saved size 0 by 0, and points are then only
    // clamped, never scaled.
    return m_szSavedScreen.cx > 0 && m_szSavedScreen.cy > 0 && m_szScreen.cx > 0 && m_szScreen.cy > 0 &&
           m_szSavedScreen != m_szScreen;
}

int CTKPCommandBarsLayout::ClampCount(int count)
{
    return count < 0 ? 0 : std::min(count, kMaxEntries);
}

CPoint CTKPCommandBarsLayout::AdjustPoint(CPoint point) const
{
    const int none = CTKPToolBarInfo::kNoPosition;
    // Example: saved 1920 by 1080, current 1280 by 720, point (960, 540) scales to (640, 360). A
    // kNoPosition coordinate is left untouched by both scaling and clamping.
    if (IsScaling()) {
        if (point.x != none)
            point.x = MulDiv(point.x, m_szScreen.cx, m_szSavedScreen.cx);
        if (point.y != none)
            point.y = MulDiv(point.y, m_szScreen.cy, m_szSavedScreen.cy);
    }
    // The work area is looked up at the scaled point, so the monitor chosen is the one the point
    // lands on after scaling.
    const CRect work = GetWorkArea(point);
    const CSize icon = Screen::Current().IconSize();
    // The upper bound leaves room for one icon: with a work area of 0..1280 and 32-pixel icons, x
    // ends up between 0 and 1248.
    if (point.x != none)
        point.x = ClampInt(point.x, work.left, work.right - icon.cx);
    if (point.y != none)
        point.y = ClampInt(point.y, work.top, work.bottom - icon.cy);
    return point;
}

CRect CTKPCommandBarsLayout::AdjustDockRect(const CRect& rect) const
{
    // Unlike AdjustPoint, the monitor is chosen from the unscaled corner.
    const CRect work = GetWorkArea(rect.TopLeft());
    // Width and height are computed in long long, then limited to 0..work extent; an inverted
    // rectangle yields 0.
    const int width = ClampInt(static_cast<long long>(rect.right) - rect.left, 0, work.Width());
    const int height = ClampInt(static_cast<long long>(rect.bottom) - rect.top, 0, work.Height());
    CPoint corner = rect.TopLeft();
    if (IsScaling()) {
        corner.x = MulDiv(corner.x, m_szScreen.cx, m_szSavedScreen.cx);
        corner.y = MulDiv(corner.y, m_szScreen.cy, m_szSavedScreen.cy);
    }
    // Moved left or up so that it starts within the work area; never before its start.
    corner.x = ClampInt(corner.x, work.left, work.right);
    corner.y = ClampInt(corner.y, work.top, work.bottom);
    // Example: work area (0,0)-(1280,680) and rect (-50,100)-(350,900) without scaling give width
    // 400, height 800 limited to 680, and corner (0,100).
    return CRect(corner, CSize(width, height));
}

int CTKPCommandBarsLayout::ClampExtent(int value, BOOL horizontal) const
{
    // Uses the monitor nearest the screen origin, whatever the bar's position.
    const CRect work = GetWorkArea(CPoint(0, 0));
    return ClampInt(value, 0, horizontal ? work.Width() : work.Height());
}

void CTKPCommandBarsLayout::Load(const CTKPCommandBarsStateStore& store, LPCWSTR prefix)
{
    // Records start empty; dock slots are cleared per dock bar below.
    m_infos.clear();
    int bars = 0;
    {
        SectionHolder summary(store.OpenSection(TRUE, SectionName(prefix, L"%s-Summary", 0)));
        int screenX = 0, screenY = 0;
        ExchangePropInt(summary.Get(), L"Bars", bars, 0);
        ExchangePropInt(summary.Get(), L"ScreenCX", screenX, 0);
        ExchangePropInt(summary.Get(), L"ScreenCY", screenY, 0);
        // Negative stored sizes become 0, which turns scaling off.
        m_szSavedScreen = CSize(std::max(screenX, 0), std::max(screenY, 0));
    }
    // Example: a stored count of 1000 reads 256 records, and a negative count reads none.
    bars = ClampCount(bars);
    for (int n = 0; n < bars; ++n) {
        SectionHolder section(store.OpenSection(TRUE, SectionName(prefix, L"%s-Bar%d", n)));
        CTKPToolBarInfo info;
        // The record exchange receives this layout when loading and nullptr when saving.
        info.Exchange(section.Get(), this);
        m_infos.push_back(info);
    }
    for (int i = 0; i < 4; ++i) {
        m_dockSlots[i].clear();
        SectionHolder section(store.OpenSection(TRUE, SectionName(prefix, L"%s-DockBar%d", i)));
        int count = 0;
        ExchangePropInt(section.Get(), L"Bars", count, 0);
        count = ClampCount(count);
        // A dock bar with one stored entry or none is read as empty. This matches Save, which
        // writes no entries for such a slot list.
        for (int n = 0; count > 1 && n < count; ++n) {
            int barId = 0;
            ExchangePropInt(section.Get(), SectionName(L"Bar#", L"%s%d", n), barId, 0);
            m_dockSlots[i].push_back(static_cast<UINT>(barId));
        }
    }
    SectionHolder root(store.OpenSection(TRUE, prefix));
    const int absent = -1;
    // A missing value leaves -1; any nonzero value is read as visible (1) and 0 as hidden.
    ExchangePropInt(root.Get(), L"StatusBar", m_nStatusBarVisible, absent);
    if (m_nStatusBarVisible != absent)
        m_nStatusBarVisible = m_nStatusBarVisible != 0 ? 1 : 0;
}

void CTKPCommandBarsLayout::Save(const CTKPCommandBarsStateStore& store, LPCWSTR prefix) const
{
    int written = 0;
    for (const CTKPToolBarInfo& info : m_infos) {
        // Sections are numbered in list order from 0. Each is emptied first so values of an older
        // record in the same section do not remain.
        SectionHolder section(store.OpenSection(FALSE, SectionName(prefix, L"%s-Bar%d", written++)));
        section->EmptySection();
        // const_cast because Exchange is not const; saving passes nullptr in place of a layout.
        const_cast<CTKPToolBarInfo&>(info).Exchange(section.Get(), nullptr);
    }
    {
        SectionHolder summary(store.OpenSection(FALSE, SectionName(prefix, L"%s-Summary", 0)));
        // The current screen size is stored so the next Load can scale from it.
        int screenX = m_szScreen.cx, screenY = m_szScreen.cy;
        ExchangePropInt(summary.Get(), L"Bars", written);
        ExchangePropInt(summary.Get(), L"ScreenCX", screenX);
        ExchangePropInt(summary.Get(), L"ScreenCY", screenY);
    }
    for (int i = 0; i < 4; ++i) {
        SectionHolder section(store.OpenSection(FALSE, SectionName(prefix, L"%s-DockBar%d", i)));
        // Emptied even when nothing follows, so a dock bar that now holds one bar or none leaves
        // no old entries behind.
        section->EmptySection();
        if (m_dockSlots[i].size() <= 1)
            continue;
        int number = 0;
        // previous starts nonzero so a leading row break is kept. Example: slots {0, 5, 0, 0, 7}
        // write Bar#0..Bar#3 as 0, 5, 0, 7 and Bars = 4.
        UINT previous = 1;
        for (UINT barId : m_dockSlots[i]) {
            // Row breaks never follow each other.
            if (barId == 0 && previous == 0)
                continue;
            int value = static_cast<int>(barId);
            ExchangePropInt(section.Get(), SectionName(L"Bar#", L"%s%d", number++), value);
            previous = barId;
        }
        ExchangePropInt(section.Get(), L"Bars", number);
    }
    // Without a status bar the root section is not opened, so a value stored earlier stays.
    if (m_bHasStatusBar) {
        SectionHolder root(store.OpenSection(FALSE, prefix));
        // A visible status bar removes the value (it equals the default).
        int visible = m_nStatusBarVisible != 0 ? 1 : 0;
        ExchangePropInt(root.Get(), L"StatusBar", visible, 1);
    }
}
