/*
 * Saves and restores one bar's layout record through a property exchange: Exchange picks Store
 * when writing and Load when reading, and Load runs only when a layout set is given. Store always
 * writes the bar id. It writes visibility, floating state, position and MRU width only when they
 * differ from the values Load falls back to, so Load's defaults and Store's omissions must stay in
 * step. Load reads every key into locals first, then passes positions and extents through the
 * layout set before they reach the members.
 */
#include "CTKPToolBarInfo.h"

#include "CTKPCommandBarsLayout.h"
#include "CTKPPropExchange.h"

namespace {
void StoreValue(CTKPPropExchange* px, LPCWSTR name, LONG value)
{
    // The LONG is copied into an int local because the exchange call works on int.
    int stored = static_cast<int>(value);
    ExchangePropInt(px, name, stored);
}

LONG LoadValue(CTKPPropExchange* px, LPCWSTR name, int def)
{
    // The local starts at def and def is also handed to the exchange, so a key missing from the
    // section should come back as def.
    int value = def;
    ExchangePropInt(px, name, value, def);
    return value;
}
}

void CTKPToolBarInfo::Exchange(CTKPPropExchange* section, const CTKPCommandBarsLayout* layout)
{
    // Loading without a layout set reads nothing and keeps the members as they are; saving never
    // looks at the layout.
    if (section->IsLoading()) {
        if (layout != nullptr)
            Load(section, *layout);
        return;
    }
    Store(section);
}

void CTKPToolBarInfo::Store(CTKPPropExchange* px)
{
    // BarID is written on every save, even when it is 0.
    int barId = static_cast<int>(m_nBarID);
    ExchangePropInt(px, L"BarID", barId);
    // Only what differs from the loading defaults is written.
    if (!m_bVisible) {
        int hidden = 0;
        ExchangePropInt(px, L"Visible", hidden);
    }
    if (m_bFloating) {
        int floating = 1;
        ExchangePropInt(px, L"Floating", floating);
    }
    // Each coordinate is tested on its own. A bar with only x set writes XPos alone and loads back
    // with YPos at kNoPosition.
    if (m_ptPos.x != kNoPosition)
        StoreValue(px, L"XPos", m_ptPos.x);
    if (m_ptPos.y != kNoPosition)
        StoreValue(px, L"YPos", m_ptPos.y);
    if (m_nMRUWidth != kNoMRUWidth)
        ExchangePropInt(px, L"MRUWidth", m_nMRUWidth);
    // The MRU docking data and the DialogBar flag are always written; the dialog bar sizes are
    // written only when the flag is set, and otherwise loading falls back to
    // kDefaultDialogBarSize.
    int dockId = static_cast<int>(m_uMRUDockID);
    int dialogBar = m_bDialogBar ? 1 : 0;
    ExchangePropInt(px, L"MRUDockID", dockId);
    StoreValue(px, L"MRUDockLeftPos", m_rectMRUDockPos.left);
    StoreValue(px, L"MRUDockTopPos", m_rectMRUDockPos.top);
    StoreValue(px, L"MRUDockRightPos", m_rectMRUDockPos.right);
    StoreValue(px, L"MRUDockBottomPos", m_rectMRUDockPos.bottom);
    StoreValue(px, L"MRUFloatXPos", m_ptMRUFloatPos.x);
    StoreValue(px, L"MRUFloatYPos", m_ptMRUFloatPos.y);
    ExchangePropInt(px, L"DialogBar", dialogBar);
    if (m_bDialogBar) {
        StoreValue(px, L"DialogBarDockingClientCx", m_szDialogBarDockingClient.cx);
        StoreValue(px, L"DialogBarDockingClientCy", m_szDialogBarDockingClient.cy);
        StoreValue(px, L"DialogBarFloatingClientCx", m_szDialogBarFloatingClient.cx);
        StoreValue(px, L"DialogBarFloatingClientCy", m_szDialogBarFloatingClient.cy);
    }
}

void CTKPToolBarInfo::Load(CTKPPropExchange* px, const CTKPCommandBarsLayout& layout)
{
    // Missing keys load as shown, docked and with no position, which matches what Store leaves
    // out.
    const int none = kNoPosition;
    const int size = kDefaultDialogBarSize;
    m_nBarID = static_cast<UINT>(LoadValue(px, L"BarID", 0));
    m_bVisible = LoadValue(px, L"Visible", 1) != 0;
    m_bFloating = LoadValue(px, L"Floating", 0) != 0;
    const CPoint pos(LoadValue(px, L"XPos", none), LoadValue(px, L"YPos", none));
    const int mruWidth = LoadValue(px, L"MRUWidth", kNoMRUWidth);
    m_uMRUDockID = static_cast<UINT>(LoadValue(px, L"MRUDockID", 0));
    const CRect dock(LoadValue(px, L"MRUDockLeftPos", 0), LoadValue(px, L"MRUDockTopPos", 0),
                     LoadValue(px, L"MRUDockRightPos", 0), LoadValue(px, L"MRUDockBottomPos", 0));
    const CPoint floatPos(LoadValue(px, L"MRUFloatXPos", 0), LoadValue(px, L"MRUFloatYPos", 0));
    m_bDialogBar = LoadValue(px, L"DialogBar", 0) != 0;
    const CSize docking(LoadValue(px, L"DialogBarDockingClientCx", size), LoadValue(px, L"DialogBarDockingClientCy", size));
    const CSize floating(LoadValue(px, L"DialogBarFloatingClientCx", size),
                         LoadValue(px, L"DialogBarFloatingClientCy", size));

    m_ptPos = layout.AdjustPoint(pos);
    // The kNoMRUWidth marker is passed through as it is, so it is not clamped into a real width.
    m_nMRUWidth = mruWidth == kNoMRUWidth ? kNoMRUWidth : layout.ClampExtent(mruWidth, TRUE);
    m_rectMRUDockPos = layout.AdjustDockRect(dock);
    m_ptMRUFloatPos = layout.AdjustPoint(floatPos);
    // cx values go to ClampExtent with TRUE and cy values with FALSE, the same TRUE the MRU width
    // (a width) uses.
    m_szDialogBarDockingClient = CSize(layout.ClampExtent(docking.cx, TRUE), layout.ClampExtent(docking.cy, FALSE));
    m_szDialogBarFloatingClient = CSize(layout.ClampExtent(floating.cx, TRUE), layout.ClampExtent(floating.cy, FALSE));
}
