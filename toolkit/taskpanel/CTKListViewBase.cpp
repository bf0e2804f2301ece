/*
 * Binds the list base to this view. PreCreateWindow clears the flag, so only views attached
 * without it apply the font at their first OnInitialUpdate.
 */
#include "CTKListViewBase.h"

IMPLEMENT_DYNAMIC(CTKListViewBase, CTKListViewHelper)

CTKListViewBase::CTKListViewBase()
{
    SetListWindow(this);
}

BOOL CTKListViewBase::PreCreateWindow(CREATESTRUCT& cs)
{
    m_bInitOnFirstUpdate = FALSE;
    return CTKListViewHelper::PreCreateWindow(cs);
}

void CTKListViewBase::OnInitialUpdate()
{
    CTKListViewHelper::OnInitialUpdate();
    if (m_bInitOnFirstUpdate) {
        m_bInitOnFirstUpdate = FALSE;
        ApplyListFont();
    }
}
