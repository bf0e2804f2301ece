/*
 * Turns a Window-menu placeholder into one entry per visible MDI child of the site frame's
 * MDIClient window. On each layout it removes the entries it generated before and asks the client
 * for the active child. It then picks the first child id with FirstChildIdFor and walks
 * consecutive dialog ids from there. m_nLastFirstId keeps the start it used, so a later removal
 * still knows entries numbered from 0x8000 or from 1. The process-wide statics choose radio or
 * plain entries and the default first id.
 */
#include "CTKPControlWindowList.h"

#include "CTKPCommandBar.h"
#include "CTKPControls.h"
#include "CTKPResourceManager.h"
#include "TKPMenuCaption.h"

IMPLEMENT_SERIAL(CTKPControlWindowList, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

BOOL CTKPControlWindowList::s_bRadioEntries = FALSE;
UINT CTKPControlWindowList::s_nFirstChildId = CTKPControlWindowList::kDefaultFirstChildId;

namespace {
const int kFramedFirstId = 0x8000, kFramedLastId = 0x802E;
const int kPlainFirstId = 1, kPlainLastId = 46;
const int kMaxChildIds = 47;
const int kMaxWindowText = 256;
const DWORD kGeneratedFlag = tkpFlagManualUpdate;
const DWORD kWrapRowFlag = tkpFlagWrapRow;
}

// Worked cases: an active id of 0x8003 gives 0x8000, and 5 gives 1. An active id of 0 (no active
// child) or 0xFF02 gives processFirstId.
UINT CTKPControlWindowList::FirstChildIdFor(int activeId, UINT processFirstId)
{
    if (activeId >= kFramedFirstId && activeId <= kFramedLastId)
        return kFramedFirstId;
    if (activeId >= kPlainFirstId && activeId <= kPlainLastId)
        return kPlainFirstId;
    return processFirstId;
}

HWND CTKPControlWindowList::FindMDIClient() const
{
    CTKPCommandBar* bar = GetParent();
    CWnd* site = bar != nullptr ? bar->GetSiteWindow() : nullptr;
    return site != nullptr && site->GetSafeHwnd() != nullptr
               ? ::FindWindowExW(site->GetSafeHwnd(), nullptr, L"MDIClient", nullptr)
               : nullptr;
}

void CTKPControlWindowList::RemoveGeneratedEntries()
{
    CTKPControls* controls = GetControls();
    const int self = GetIndex();
    // An entry counts as generated only if it carries the generated flag and its id is at or above
    // the process-wide first id, or within 47 ids of the last start used. Removal stops at the
    // first control that fails this test.
    const auto generated = [this](const CTKPControl* control) {
        const int id = control->GetID();
        const int lastFirst = static_cast<int>(m_nLastFirstId);
        return (control->GetFlags() & kGeneratedFlag) != 0 &&
               (id >= static_cast<int>(s_nFirstChildId) || (id >= lastFirst && id < lastFirst + kMaxChildIds));
    };
    while (self + 1 < controls->GetCount() && generated(controls->GetControlAt(self + 1)))
        controls->RemoveAt(self + 1);
}

void CTKPControlWindowList::OnCalcDynamicSize(DWORD)
{
    CTKPControls* controls = GetControls();
    if (controls == nullptr)
        return;
    RemoveGeneratedEntries();
    CTKPCommandBar* parent = GetParent();
    const HWND client = FindMDIClient();
    // Without an MDI client, or while customising, the placeholder stays visible. The entries from
    // before have already been removed.
    if (client == nullptr || (parent != nullptr && parent->IsCustomizeMode())) {
        SetVisible(TRUE);
        return;
    }
    const HWND active = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
    const UINT first = FirstChildIdFor(active != nullptr ? ::GetDlgCtrlID(active) : 0, s_nFirstChildId);
    m_nLastFirstId = first;
    CString description;
    GetThreadResourceManager()->LoadString(&description, kActivateWindowString);
    int insertAt = GetIndex() + 1;
    int position = 0;
    // The walk ends at the first id that has no child window, so children must have consecutive
    // ids. A hidden child moves the id on without counting toward the nine visible entries.
    for (UINT id = first; position < kMaxEntries; ++id) {
        HWND child = ::GetDlgItem(client, static_cast<int>(id));
        if (child == nullptr)
            break;
        if (!::IsWindowVisible(child))
            continue;
        ++position;
        // GetWindowTextW counts the terminator in its size, so longer titles are cut to 256
        // characters.
        WCHAR text[kMaxWindowText + 1] = {};
        ::GetWindowTextW(child, text, kMaxWindowText + 1);
        const int type = s_bRadioEntries ? tkpControlRadioButton : tkpControlButton;
        CTKPControl* entry = controls->Add(type, static_cast<int>(id), FormatNumberedMenuCaption(text, position),
                                           insertAt++, TRUE);
        if (entry == nullptr)
            continue;
        DWORD flags = entry->GetFlags() | kGeneratedFlag;
        // The first entry takes over the placeholder's wrap-row flag and always begins a group.
        if (position == 1 && (GetFlags() & kWrapRowFlag) != 0)
            flags |= kWrapRowFlag;
        entry->SetFlags(flags);
        entry->SetBeginGroup(position == 1);
        entry->SetChecked(child == active ? 1 : 0);
        entry->SetHelpId(static_cast<int>(kActivateWindowString));
        entry->SetDescription(description);
    }
    // position counts the visible children found, so the placeholder shows only when the frame has
    // none.
    SetVisible(position == 0);
}

BOOL CTKPControlWindowList::IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect)
{
    if (bar == nullptr || bar->GetType() != CTKPCommandBar::kTypePopup) {
        effect = DROPEFFECT_NONE;
        return FALSE;
    }
    return CTKPControlButton::IsCustomizeDragOverAvail(bar, point, effect);
}
