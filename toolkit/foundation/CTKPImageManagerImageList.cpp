/*
 * Maps command ids onto the entries of a Windows image list, where the entry index is the id minus
 * the first id. GetIcon makes and caches one icon per id, holding a copy of its entry. DrawEntry
 * draws straight from the list. ReleaseIcons lets go of the cached icons, and the destructor does
 * this before it may destroy the list.
 */
#include "CTKPImageManagerImageList.h"
#include "CTKPImageManagerIcon.h"

CTKPImageManagerImageList::CTKPImageManagerImageList(HIMAGELIST list, UINT firstId, BOOL destroyList)
    : m_hImageList(list), m_bDestroyList(destroyList), m_nFirstId(firstId)
{
}

CTKPImageManagerImageList::~CTKPImageManagerImageList()
{
    // Icons are unhooked and released before the list they point to can be destroyed.
    ReleaseIcons();
    if (m_bDestroyList && m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
}

BOOL CTKPImageManagerImageList::AnswersFor(UINT id) const
{
    const int count = m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
    // The first test keeps the unsigned subtraction from wrapping. With first id 100 and 5 images,
    // ids 100 to 104 answer, while 105 gives 5, which is not below 5. A null list answers for
    // nothing.
    return id >= m_nFirstId && id - m_nFirstId < static_cast<UINT>(count);
}

CSize CTKPImageManagerImageList::GetIconSize() const
{
    int cx = 0, cy = 0;
    if (m_hImageList != nullptr)
        ImageList_GetIconSize(m_hImageList, &cx, &cy);
    return CSize(cx, cy);
}

CTKPImageManagerIcon* CTKPImageManagerImageList::GetIcon(UINT id)
{
    if (!AnswersFor(id))
        return nullptr;
    auto found = m_icons.find(id);
    if (found != m_icons.end())
        return found->second;
    const CSize size = GetIconSize();
    CTKPImageManagerIcon* icon = new CTKPImageManagerIcon(id, size.cx, size.cy);
    icon->SetImageList(this);
    // The entry's own picture, so that the generated state images can be made from it.
    icon->GetNormalImage().SetIcon(ImageList_GetIcon(m_hImageList, static_cast<int>(id - m_nFirstId), ILD_NORMAL));
    m_icons[id] = icon;
    return icon;
}

BOOL CTKPImageManagerImageList::DrawEntry(HDC dc, UINT id, int x, int y, int width, int height) const
{
    if (!AnswersFor(id))
        return FALSE;
    // CLR_NONE for both colours with ILD_TRANSPARENT draws the entry through its mask with no
    // background fill.
    return ImageList_DrawEx(m_hImageList, static_cast<int>(id - m_nFirstId), dc, x, y, width, height, CLR_NONE,
                            CLR_NONE, ILD_TRANSPARENT);
}

void CTKPImageManagerImageList::ReleaseIcons()
{
    std::map<UINT, CTKPImageManagerIcon*> icons;
    icons.swap(m_icons);
    for (const auto& entry : icons) {
        // An icon held elsewhere (a tip) must not draw through a list that is gone.
        if (entry.second->GetImageList() == this)
            entry.second->SetImageList(nullptr);
        entry.second->InternalRelease();
    }
}
