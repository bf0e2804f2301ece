/*
 * Gives theme 2 the Luna face and shadow colours. RefreshMetrics first loads the classic system
 * colours, then replaces them from kLunaColours only when the colour manager has Luna colours
 * enabled and reports a scheme in range.
 */
#include "CTKSplitterWndThemeOffice2003.h"
#include "CTKPColorManager.h"

namespace {

struct LunaColours {
    COLORREF face;
    COLORREF shadow;
};
// Blue, olive green and silver, in the colour manager's scheme order.
const LunaColours kLunaColours[] = {
    {RGB(216, 231, 252), RGB(158, 190, 245)},
    {RGB(226, 231, 191), RGB(171, 192, 138)},
    {RGB(223, 223, 234), RGB(177, 176, 195)},
};

} // namespace

void CTKSplitterWndThemeOffice2003::RefreshMetrics()
{
    // Classic colours first, so each early return still leaves usable values.
    CTKSplitterWndTheme::RefreshMetrics();
    const CTKPColorManager& colours = ColorManagerInstance();
    if (colours.IsLunaColorsDisabled())
        return;
    const int scheme = colours.GetCurrentLunaScheme();
    // Any other scheme keeps the classic colours; the check also keeps the index inside the
    // table's three rows.
    if (scheme < CTKPColorManager::kLunaBlue || scheme > CTKPColorManager::kLunaSilver)
        return;
    m_clrFace = kLunaColours[scheme - CTKPColorManager::kLunaBlue].face;
    m_clrShadow = kLunaColours[scheme - CTKPColorManager::kLunaBlue].shadow;
}
