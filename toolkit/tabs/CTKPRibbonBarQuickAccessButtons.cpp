/*
 * Implements the quick-access bar's customize and "more" buttons, the popup toolbar the "more"
 * button opens, and the customize-menu entry that toggles an offered control on the bar. Both
 * buttons size themselves from the parent ribbon's button height and draw through the ribbon
 * theme. Each time one opens, it asks the ribbon for a new command bar, passes it to SetCommandBar
 * and then drops the creation reference. The command entry holds a reference on its offered
 * control for its whole life. On execute, it removes the control's quick-access copy when one
 * exists, and otherwise adds a copy.
 */
#include "CTKPRibbonBarQuickAccessButtons.h"
#include "CTKPControls.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonTheme.h"

IMPLEMENT_SERIAL(CTKPRibbonBarControlQuickAccessPopup, CTKPControlPopup, VERSIONABLE_SCHEMA | 0x15)

namespace {
TKPPaintThemes::CTKPRibbonTheme* RibbonThemeOf(CTKPControl* control)
{
    return dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(control->GetPaintManager());
}

int QuickAccessButtonHeight(CTKPControl* control)
{
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(control->GetParent());
    // Outside a ribbon, the height comes from default-constructed metrics, so the button still
    // gets a size.
    return ribbon != nullptr ? ribbon->GetMetrics().buttonHeight : TKPRibbonMetrics().buttonHeight;
}
}  // namespace

// ---- customize button ----

CTKPRibbonBarControlQuickAccessPopup::CTKPRibbonBarControlQuickAccessPopup()
{
    SetFlags(kFlags);
    SetType(kTypeButtonPopup);
}

CSize CTKPRibbonBarControlQuickAccessPopup::GetSize(CDC*)
{
    const int height = QuickAccessButtonHeight(this);
    // Integer division truncates, so the width is a fraction of the height: a height of 22 gives a
    // width of 13, and a height of 30 gives 390 / 22 = 17.
    return CSize(height * kWidthNumerator / kWidthDenominator, height);
}

void CTKPRibbonBarControlQuickAccessPopup::Draw(CDC* dc)
{
    // Without a ribbon theme nothing is drawn; FALSE selects the customize look, and the "more"
    // button passes TRUE.
    if (auto* theme = RibbonThemeOf(this))
        theme->DrawQuickAccessButton(dc, this, FALSE);
}

BOOL CTKPRibbonBarControlQuickAccessPopup::OnSetPopup(BOOL open)
{
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(GetParent());
    if (open && ribbon != nullptr) {
        // A new menu is built on every open, so it reflects the current quick-access contents.
        CTKPPopupBar* menu = ribbon->CreateContextMenu(this);
        SetCommandBar(menu);
        // The creation reference is released only after the bar has been handed over; a null
        // result is still passed to SetCommandBar, but it is not released.
        if (menu != nullptr)
            menu->InternalRelease();
    }
    // The base handler runs for both opening and closing, and on opening it runs after the command
    // bar is in place.
    return CTKPControlPopup::OnSetPopup(open);
}

// ---- more button ----

CTKPRibbonBar::CControlQuickAccessMorePopup::CControlQuickAccessMorePopup()
{
    SetFlags(CTKPRibbonBarControlQuickAccessPopup::kFlags);
    SetType(kTypeButtonPopup);
}

CSize CTKPRibbonBar::CControlQuickAccessMorePopup::GetSize(CDC*)
{
    const int height = QuickAccessButtonHeight(this);
    return CSize(height * CTKPRibbonBarControlQuickAccessPopup::kWidthNumerator /
                     CTKPRibbonBarControlQuickAccessPopup::kWidthDenominator,
                 height);
}

void CTKPRibbonBar::CControlQuickAccessMorePopup::Draw(CDC* dc)
{
    if (auto* theme = RibbonThemeOf(this))
        theme->DrawQuickAccessButton(dc, this, TRUE);
}

BOOL CTKPRibbonBar::CControlQuickAccessMorePopup::OnSetPopup(BOOL open)
{
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(GetParent());
    if (open && ribbon != nullptr) {
        CTKPCommandBar* more = ribbon->CreateMoreQuickAccessBar();
        SetCommandBar(more);
        if (more != nullptr)
            more->InternalRelease();
    }
    return CTKPControlPopup::OnSetPopup(open);
}

// ---- more popup ----

CTKPRibbonBar::CMorePopupToolBar::CMorePopupToolBar(CTKPRibbonBar* ribbon) : m_pRibbon(ribbon)
{
    // The ribbon is dereferenced here and kept for the size queries, so it must be non-null and
    // must outlive this toolbar.
    SetCommandBars(ribbon->FindCommandBars());
    SetMRUWidth(kWrapWidth);
}

CSize CTKPRibbonBar::CMorePopupToolBar::GetIconSize() const
{
    return m_pRibbon->GetIconSize();
}

CSize CTKPRibbonBar::CMorePopupToolBar::GetButtonSize() const
{
    return m_pRibbon->GetButtonSize();
}

void CTKPRibbonBar::CMorePopupToolBar::DrawCommandBar(CDC* dc, CRect clip)
{
    // The base paints the buttons first, and the ribbon frame is then drawn over the whole client
    // rectangle.
    CTKPPopupToolBar::DrawCommandBar(dc, clip);
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager())) {
        CRect client;
        GetClientRect(&client);
        theme->DrawPopupFrame(dc, client);
    }
}

// ---- offered command entry ----

CTKPRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand(CTKPRibbonQuickAccessControls* quickAccess,
                                                                      CTKPControl* offered)
    : m_pQuickAccess(quickAccess), m_pOffered(offered)
{
    // Paired with the release in the destructor; offered must be non-null.
    m_pOffered->InternalAddRef();
    SetCaption(offered->GetCaption());
    SetID(offered->GetID());
    SetFlags(tkpFlagManualUpdate);
}

CTKPRibbonBar::CControlQuickAccessCommand::~CControlQuickAccessCommand()
{
    m_pOffered->InternalRelease();
}

void CTKPRibbonBar::CControlQuickAccessCommand::OnExecute()
{
    CTKPRibbonBar* ribbon = m_pQuickAccess->GetRibbonBar();
    // The entry toggles: if the offered control already has a copy on the bar, that copy is
    // removed instead of adding another.
    CTKPControl* onBar = ribbon != nullptr ? ribbon->FindQuickAccessEntry(m_pOffered) : nullptr;
    if (onBar != nullptr) {
        m_pQuickAccess->Remove(onBar);
        // The removal path returns before MarkLayoutChanged, so only an addition marks the layout
        // here.
        return;
    }
    CTKPControl* copy = m_pQuickAccess->AddCopy(m_pOffered);
    if (copy != nullptr)
        copy->SetFlags(copy->GetFlags() & ~static_cast<DWORD>(tkpFlagNoMovable));
    if (ribbon != nullptr)
        ribbon->MarkLayoutChanged();
}
