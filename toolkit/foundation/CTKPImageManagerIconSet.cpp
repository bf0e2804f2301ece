/*
 * Keeps the icons of one command id in a map from width to icon. GetOrCreateIcon makes icons on
 * demand, and SetIcon and TakeIcon go through it. The set holds each icon's reference until
 * RefreshAll, RemoveAll or the destructor gives it up through ReleaseIcon, which first unhooks the
 * icon's back pointer.
 */
#include "CTKPImageManagerIconSet.h"
#include "CTKPImageManagerIcon.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CTKPImageManagerIconSet, CCmdTarget)

CTKPImageManagerIconSet::CTKPImageManagerIconSet(UINT id, CTKPImageManager* manager) : m_nID(id), m_pImageManager(manager)
{
}

CTKPImageManagerIconSet::~CTKPImageManagerIconSet()
{
    RemoveAll();
}

CTKPImageManagerIcon* CTKPImageManagerIconSet::GetIcon(int width, BOOL allowNearest) const
{
    // The map is ordered by width, so the first unscaled entry met is the narrowest.
    if (width == 0) {
        for (const auto& entry : m_icons) {
            if (!entry.second->IsScaled())
                return entry.second;
        }
        return nullptr;
    }
    if (width == 1)
        return m_icons.empty() ? nullptr : m_icons.rbegin()->second;
    auto exact = m_icons.find(width);
    if (exact != m_icons.end())
        return exact->second;
    if (!allowNearest)
        return nullptr;
    CTKPImageManagerIcon* nearest = nullptr;
    int bestDistance = 0;
    // The ascending walk with a strict comparison keeps the narrower icon on a tie: with widths 16
    // and 24, a request for 20 differs from each by 4, so 16 wins.
    for (const auto& entry : m_icons) {
        const int distance = std::abs(entry.first - width);
        if (nearest == nullptr || distance < bestDistance) {
            nearest = entry.second;
            bestDistance = distance;
        }
    }
    return nearest;
}

CTKPImageManagerIcon* CTKPImageManagerIconSet::GetOrCreateIcon(int width)
{
    auto found = m_icons.find(width);
    if (found != m_icons.end())
        return found->second;
    // The new icon's reference belongs to the set and is given up in ReleaseIcon.
    CTKPImageManagerIcon* icon = new CTKPImageManagerIcon(m_nID, width, 15);
    icon->SetIconSet(this);
    m_icons[width] = icon;
    return icon;
}

void CTKPImageManagerIconSet::SetIcon(const IconImageHandle& image, int width, int state)
{
    GetOrCreateIcon(width)->SetImageOfState(state, image);
}

void CTKPImageManagerIconSet::TakeIcon(IconImageHandle& image, int width, int state)
{
    GetOrCreateIcon(width)->TakeImageOfState(state, image);
}

void CTKPImageManagerIconSet::RefreshAll()
{
    // Collect first: releasing an icon must not disturb the walk.
    std::map<int, CTKPImageManagerIcon*> kept;
    for (const auto& entry : m_icons) {
        if (entry.second->IsScaled()) {
            ReleaseIcon(entry.second);
        } else {
            entry.second->DropGeneratedImages();
            kept.insert(entry);
        }
    }
    // Scaled icons never enter the kept map, so after the swap only unscaled icons remain.
    m_icons.swap(kept);
}

void CTKPImageManagerIconSet::RemoveAll()
{
    std::map<int, CTKPImageManagerIcon*> icons;
    // The member is emptied before any release, so the set never lists an icon it has released.
    icons.swap(m_icons);
    for (const auto& entry : icons)
        ReleaseIcon(entry.second);
}

void CTKPImageManagerIconSet::TakeIconsFrom(CTKPImageManagerIconSet& other)
{
    // Without this check, RemoveAll would release this set's own icons and the swap would bring
    // nothing back.
    if (&other == this)
        return;
    RemoveAll();
    m_icons.swap(other.m_icons);
    // The other set receives the emptied map, and each moved icon now names this set.
    for (const auto& entry : m_icons)
        entry.second->SetIconSet(this);
}

void CTKPImageManagerIconSet::ReleaseIcon(CTKPImageManagerIcon* icon)
{
    // A tip window may hold the icon longer than the set lives.
    if (icon->GetIconSet() == this)
        icon->SetIconSet(nullptr);
    // Only a back pointer to this set is cleared, so an icon moved to another set keeps its owner.
    icon->InternalRelease();
}

int CTKPImageManagerIconSet::GetUnscaledCount() const
{
    int count = 0;
    for (const auto& entry : m_icons)
        count += entry.second->IsScaled() ? 0 : 1;
    return count;
}
