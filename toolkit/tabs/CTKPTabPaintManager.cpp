/*
 * Holds the shared look of tab controls. It builds the appearance and colour sets from their
 * codes, creates the four tab fonts, and lays out and draws managers by handing work to the
 * appearance set. Every setter ends in OnPropertyChanged, which calls OnMetricsChanged on each
 * registered atom so their managers lay out again. Installing an appearance also installs its
 * default colour set, so SetAppearanceSet notifies atoms twice: once from SetColorSet, then once
 * itself. The position helpers state their amounts for position 0 and turn them for 1, 2 and 3.
 */
#include "CTKPTabPaintManager.h"

#include "CAppearanceSet.h"
#include "CAppearanceSetExcel.h"
#include "CAppearanceSetFlat.h"
#include "CAppearanceSetPropertyPage.h"
#include "CAppearanceSetPropertyPage2003.h"
#include "CAppearanceSetPropertyPageFlat.h"
#include "CAppearanceSetPropertyPageSelected.h"
#include "CAppearanceSetStateButtons.h"
#include "CAppearanceSetVisio.h"
#include "CAppearanceSetVisualStudio.h"
#include "CAppearanceSetVisualStudio2005.h"
#include "CColorSet.h"
#include "CColorSetDefault.h"
#include "CColorSetOffice2003.h"
#include "CColorSetOffice2007.h"
#include "CColorSetVisualStudio.h"
#include "CColorSetWhidbey.h"
#include "CColorSetWinXP.h"
#include "CTKPTabCaptionText.h"
#include "CTKPTabManager.h"
#include "CTKPTabManagerAtom.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"

#include <algorithm>

namespace {
const LONG kWeightNormal = FW_NORMAL;
const LONG kWeightBold = FW_BOLD;
// Vertical text runs top to bottom.
const LONG kVerticalEscapement = 2700;
// Escapement and orientation are in tenths of a degree, as LOGFONT expects.
const LONG kVerticalOrientation = 900;
// Vertical fonts smaller than this cell height read badly when turned.
const LONG kSmallestVerticalHeight = -11;
// The LOGFONT quality value for ClearType, CLEARTYPE_QUALITY.
const BYTE kClearTypeQuality = 5;
} // namespace

CTKPTabPaintManager::CTKPTabPaintManager()
{
    // The sets are installed before RefreshMetrics so they already exist when it refreshes them.
    // No atom is registered yet, so these notices reach no one. m_useSystemFont starts TRUE, so
    // the fonts come from the icon-title font.
    SetAppearanceSet(new CAppearanceSetPropertyPage());
    RefreshMetrics();
}

CTKPTabPaintManager::~CTKPTabPaintManager() = default;

void CTKPTabPaintManager::SetAppearance(int code)
{
    // An unknown code installs the property-page set but is still stored as given.
    m_appearanceCode = code;
    CAppearanceSet* set = nullptr;
    switch (code) {
    case kAppearancePropertyPageSelected: set = new CAppearanceSetPropertyPageSelected(); break;
    case kAppearancePropertyPageFlat: set = new CAppearanceSetPropertyPageFlat(); break;
    case kAppearancePropertyPage2003: set = new CAppearanceSetPropertyPage2003(); break;
    case kAppearanceStateButtons: set = new CAppearanceSetStateButtons(); break;
    case kAppearanceVisualStudio: set = new CAppearanceSetVisualStudio(); break;
    case kAppearanceFlat: set = new CAppearanceSetFlat(); break;
    case kAppearanceExcel: set = new CAppearanceSetExcel(); break;
    case kAppearanceVisio: set = new CAppearanceSetVisio(); break;
    case kAppearanceVisualStudio2005: set = new CAppearanceSetVisualStudio2005(); break;
    default: set = new CAppearanceSetPropertyPage(); break;
    }
    SetAppearanceSet(set);
}

void CTKPTabPaintManager::SetAppearanceSet(CAppearanceSet* set)
{
    // A null set keeps the current one and still notifies atoms. Otherwise the old set is
    // destroyed by reset before the new one is linked and refreshed.
    if (set != nullptr) {
        m_appearanceSet.reset(set);
        set->SetPaintManager(this);
        set->RefreshMetrics();
        // Each appearance brings its preferred colours.
        SetColor(set->GetDefaultColorSet());
    }
    OnPropertyChanged();
}

void CTKPTabPaintManager::SetColor(int code)
{
    // As with appearances, an unknown code falls back to the default colour set but is stored as
    // given.
    m_colorCode = code;
    CColorSet* set = nullptr;
    switch (code) {
    case kColorVisualStudio: set = new CColorSetVisualStudio(); break;
    case kColorOffice2003: set = new CColorSetOffice2003(); break;
    case kColorWinXP: set = new CColorSetWinXP(); break;
    case kColorWhidbey: set = new CColorSetWhidbey(); break;
    case kColorOffice2007: set = new CColorSetOffice2007(); break;
    default: set = new CColorSetDefault(); break;
    }
    SetColorSet(set);
}

void CTKPTabPaintManager::SetColorSet(CColorSet* set)
{
    if (set != nullptr) {
        m_colorSet.reset(set);
        set->SetPaintManager(this);
        set->RefreshMetrics();
    }
    OnPropertyChanged();
}

void CTKPTabPaintManager::SetOptionAndRefresh(int layout)
{
    m_layout = layout;
    OnPropertyChanged();
}

void CTKPTabPaintManager::SetPosition(int position)
{
    m_position = position;
    OnPropertyChanged();
}

void CTKPTabPaintManager::OnPropertyChanged()
{
    // A copy: a manager may unregister while it lays itself out.
    const std::vector<CTKPTabManagerAtom*> atoms = m_atoms;
    // The loop walks the copy, so an atom added during a notice is not called this round.
    for (CTKPTabManagerAtom* atom : atoms)
        atom->OnMetricsChanged();
}

void CTKPTabPaintManager::AddAtom(CTKPTabManagerAtom* atom)
{
    // Duplicates are ignored, so each atom is registered at most once. RemoveAtom does nothing for
    // an atom that is not registered.
    if (std::find(m_atoms.begin(), m_atoms.end(), atom) == m_atoms.end())
        m_atoms.push_back(atom);
}

void CTKPTabPaintManager::RemoveAtom(CTKPTabManagerAtom* atom)
{
    m_atoms.erase(std::remove(m_atoms.begin(), m_atoms.end(), atom), m_atoms.end());
}

void CTKPTabPaintManager::RefreshMetrics()
{
    // Only when following the system font is the icon-title font reloaded and applied, keeping the
    // flag TRUE. A failed query leaves the fonts as they are.
    if (m_useSystemFont) {
        LOGFONTW font = {};
        if (::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0))
            SetFontIndirect(&font, TRUE);
    }
    if (m_colorSet)
        m_colorSet->RefreshMetrics();
    if (m_appearanceSet)
        m_appearanceSet->RefreshMetrics();
}

void CTKPTabPaintManager::SetFontIndirect(const LOGFONTW* font, BOOL useSystemFont)
{
    // The flag is stored even for a null font, which leaves the existing fonts untouched.
    m_useSystemFont = useSystemFont;
    if (font == nullptr)
        return;
    LOGFONTW lf = *font;
    // The ClearType quality is requested only on Windows XP or later.
    if (m_options.clearType && tkp::GetOsVersionInfo().IsWinXPOrLater())
        lf.lfQuality = kClearTypeQuality;

    // Each CFont must be emptied before CreateFontIndirect can attach a new handle to it.
    m_fontNormal.DeleteObject();
    m_fontBold.DeleteObject();
    m_fontVerticalNormal.DeleteObject();
    m_fontVerticalBold.DeleteObject();

    // With boldNormal the normal font is bold too, and the bold font is always bold.
    lf.lfWeight = m_options.boldNormal ? kWeightBold : kWeightNormal;
    m_fontNormal.CreateFontIndirect(&lf);
    lf.lfWeight = kWeightBold;
    m_fontBold.CreateFontIndirect(&lf);

    // The vertical fonts keep the size and quality but take the default GUI face.
    const CString face = GetDefaultGuiFontFace(FALSE);
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    lf.lfOrientation = kVerticalOrientation;
    lf.lfEscapement = kVerticalEscapement;
    // Negative heights are character heights. Values from -1 to -10 are raised to -11, so -8
    // becomes -11, while -12, 0 and positive cell heights stay as they are.
    if (lf.lfHeight < 0 && lf.lfHeight > kSmallestVerticalHeight)
        lf.lfHeight = kSmallestVerticalHeight;
    lf.lfWeight = m_options.boldNormal ? kWeightBold : kWeightNormal;
    m_fontVerticalNormal.CreateFontIndirect(&lf);
    lf.lfWeight = kWeightBold;
    m_fontVerticalBold.CreateFontIndirect(&lf);
}

BOOL CTKPTabPaintManager::IsVerticalText(const CTKPTabManager* manager) const
{
    // A null manager falls back to this paint manager's own position. With top (0), text is
    // vertical only in the rotated layout. With position 1 or 3, text is vertical except in the
    // rotated layout.
    const BOOL verticalRow = !IsHorizontalPosition(manager != nullptr ? manager->GetPosition() : m_position);
    return m_layout == kLayoutRotated ? !verticalRow : verticalRow;
}

CFont* CTKPTabPaintManager::GetItemFont(const CTKPTabManagerItem* item)
{
    const CTKPTabManager* manager = item != nullptr ? item->GetTabManager() : nullptr;
    // The bold font goes only to the selected tab of an active manager, with boldSelected set. A
    // null item gets the normal font.
    const BOOL bold = m_options.boldSelected && item != nullptr && item->IsSelected() && manager != nullptr &&
                      manager->IsActive();
    if (IsVerticalText(manager))
        return bold ? &m_fontVerticalBold : &m_fontVerticalNormal;
    return bold ? &m_fontBold : &m_fontNormal;
}

void CTKPTabPaintManager::DrawTabControl(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    ASSERT_INVARIANT(m_appearanceSet && m_colorSet, "a tab paint manager always has an appearance and a colour set");
    m_appearanceSet->DrawTabControl(manager, dc, rect);
}

void CTKPTabPaintManager::AdjustClientRect(CTKPTabManager* manager, CRect& rect)
{
    // The static frame trims 2, 1, 2, 2, given for the top position and turned to the manager's
    // position. The appearance set trims further only when there are tabs.
    if (manager->IsDrawStaticFrame())
        DeflateRectByPosition(rect, 2, 1, 2, 2, manager->GetPosition());
    if (manager->GetItemCount() > 0)
        m_appearanceSet->AdjustClientRect(manager, rect);
}

void CTKPTabPaintManager::RepositionTabControl(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    // Resets the header, control and client rectangles to a single row with every tab in row 0
    // before the appearance set lays out. This keeps rows or headers from a previous layout from
    // lingering. The client rectangle the appearance set leaves is then trimmed by
    // AdjustClientRect.
    manager->SetHeaderRect(CRect(0, 0, 0, 0));
    manager->SetControlRect(rect);
    manager->SetClientRect(rect);
    manager->SetRowCount(1);
    for (int i = 0; i < manager->GetItemCount(); ++i)
        manager->GetItem(i)->SetRow(0);
    m_appearanceSet->RepositionTabControl(manager, dc, rect);
    CRect client = manager->GetClientRect();
    AdjustClientRect(manager, client);
    manager->SetClientRect(client);
}

void CTKPTabPaintManager::DrawFocusRect(CDC* dc, CTKPTabManagerItem*, CRect rect)
{
    if (!m_options.showFocus)
        return;
    const int kInset = 3;
    rect.DeflateRect(kInset, kInset);
    // The focus pattern is drawn with the text and background colours, so fixing them to black and
    // white gives the same dotted look on any face.
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(RGB(255, 255, 255));
    dc->DrawFocusRect(&rect);
}

int CTKPTabPaintManager::ClampItemLength(int value, int minimum, int maximum) const
{
    // With value 50 and margins 2 and 2, the value becomes 54. A minimum of 60 raises it to 60,
    // and a maximum of 40 would cut it to 40. The maximum is checked last, so it wins when the
    // bounds conflict.
    value += m_options.buttonMargin.left + m_options.buttonMargin.right;
    if (minimum > 0 && value < minimum)
        value = minimum;
    if (maximum > 0 && maximum < value)
        value = maximum;
    return value;
}

void CTKPTabPaintManager::EnsureVisible(CTKPTabManager* manager, CTKPTabManagerItem* item)
{
    const CRect header = manager->GetHeaderRect();
    const CRect rect = item->GetRect();
    // Nothing moves when either rectangle is empty, for example before the first layout.
    if (header.IsRectEmpty() || rect.IsRectEmpty())
        return;
    const CRect margin = m_appearanceSet->GetHeaderMargin();
    int offset = manager->GetScrollOffset();
    if (manager->IsHorizontal()) {
        // A tab cut at the start raises the offset. For header.left 10, tab left -30, margin.left
        // 4 and offset 0, the new offset is 0 + 4 + 40 = 44. A tab cut at the end lowers the
        // offset by its overhang. The start is tested first, so a tab wider than the header is
        // moved to show its start.
        if (rect.left < header.left)
            offset = offset + margin.left + header.left - rect.left;
        else if (rect.right > header.right)
            offset += header.right - rect.right;
    } else {
        if (rect.top < header.top)
            offset = offset + margin.left + header.top - rect.top;
        else if (rect.bottom > header.bottom)
            offset += header.bottom - rect.bottom;
    }
    manager->SetScrollOffset(offset);
}

void CTKPTabPaintManager::InflateRectByPosition(CRect& rect, int a, int b, int c, int d, int position)
{
    // The amount b always lands on the edge that faces the tabs, and d on the opposite edge. For
    // position 1, for example, a goes to the top, b to the left, c to the bottom and d to the
    // right. Positions outside 1 to 3 use the mapping for top.
    switch (position) {
    case 1:
        rect.top -= a; rect.left -= b; rect.bottom += c; rect.right += d;
        break;
    case 2:
        rect.left -= a; rect.bottom += b; rect.right += c; rect.top -= d;
        break;
    case 3:
        rect.top -= a; rect.right += b; rect.bottom += c; rect.left -= d;
        break;
    default:
        rect.left -= a; rect.top -= b; rect.right += c; rect.bottom += d;
        break;
    }
}

void CTKPTabPaintManager::DeflateRectByPosition(CRect& rect, int a, int b, int c, int d, int position)
{
    // Deflating is inflating by the negated amounts, so both turn with the position in the same
    // way.
    InflateRectByPosition(rect, -a, -b, -c, -d, position);
}

void CTKPTabPaintManager::DeflateRectByPosition(CRect& rect, const CRect& amounts, int position)
{
    DeflateRectByPosition(rect, amounts.left, amounts.top, amounts.right, amounts.bottom, position);
}

void CTKPTabPaintManager::DrawLineByPosition(CDC* dc, const CRect& rect, COLORREF colour, int position)
{
    if (colour == CColorSet::kNone)
        return;
    switch (position) {
    // Draws the edge that faces the tabs: the left edge for 1, the bottom for 2, the right for 3,
    // and the top otherwise.
    case 1: dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), colour); break;
    case 2: dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, colour); break;
    case 3: dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), colour); break;
    default: dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, colour); break;
    }
}
