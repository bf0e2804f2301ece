#pragma once
// CTKPImageEditorPreview: the real-size view of the image being edited, in a sunken frame on the
// button face, 10 pixels from the left and centred vertically. User-interface thread only.
#include "Framework.h"
#include "CStatic.h"

class CTKPImageEditorPicture;

class CTKPImageEditorPreview : public CStatic {
public:
    CTKPImageEditorPreview() = default;

    void SetPicture(CTKPImageEditorPicture* picture) { m_pPicture = picture; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* dc);

private:
    CTKPImageEditorPicture* m_pPicture = nullptr;
};
