/*
 * Double-buffers painting of a rectangle. The constructor makes a memory DC and a bitmap matching
 * the target, copies its map mode and may paint the background gradient; the destructor blits the
 * result back and frees both. Any failed step returns early with m_copyBack still FALSE, so
 * nothing is copied.
 */
#include "CTKMemDC.h"
#include "CTKPDrawHelpers.h"

IMPLEMENT_DYNAMIC(CTKMemDC, CDC)

CTKMemDC::CTKMemDC(CDC* target, const CRect& rect, const CTKPPaintManagerColorGradient& background,
                   BOOL horizontal)
    : m_target(target), m_rect(rect)
{
    if (m_target == nullptr || m_target->GetSafeHdc() == nullptr)
        return;
    if (m_rect.IsRectEmpty())
        m_target->GetClipBox(&m_rect);
    if (!CreateCompatibleDC(m_target))
        return;
    // The map mode comes from the attribute DC when there is one, otherwise from the output DC.
    SetMapMode(::GetMapMode(m_target->m_hAttribDC ? m_target->m_hAttribDC : m_target->m_hDC));
    if (!m_bitmap.CreateCompatibleBitmap(m_target, m_rect.Width(), m_rect.Height()))
        return;
    m_oldBitmap = ::SelectObject(m_hDC, m_bitmap.m_hObject);
    m_copyBack = TRUE;
    // Only a gradient with an end colour is painted, in bitmap coordinates starting at (0, 0).
    if (background.End().Effective() != CTKPPaintManagerColor::kNone) {
        const CRect whole(0, 0, m_rect.Width(), m_rect.Height());
        DrawHelpers().FillGradientSplit(this, whole, background, horizontal, nullptr);
    }
}

CTKMemDC::~CTKMemDC()
{
    if (m_copyBack)
        ::BitBlt(m_target->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, 0, 0,
                 SRCCOPY);
    if (m_oldBitmap != nullptr)
        ::SelectObject(m_hDC, m_oldBitmap);
    m_bitmap.DeleteObject();
    if (m_hDC != nullptr)
        DeleteDC();
}

// Copies the target's current pixels into the bitmap so drawing can build on them; does nothing
// until a bitmap has been selected.
void CTKMemDC::FillFromTarget()
{
    if (m_oldBitmap != nullptr)
        ::BitBlt(m_hDC, 0, 0, m_rect.Width(), m_rect.Height(), m_target->GetSafeHdc(), m_rect.left, m_rect.top,
                 SRCCOPY);
}
