#pragma once
#include "Framework.h"

class CTKPCommandBars;
class CTKPControls;

// CTKPMenuBarMDIMenuInfo: one menu set of an MDI menu bar: the controls shown while documents of
// one kind are active, under the key of that kind (its resource id, which is also the icon id).
// Reference counted; holds one reference on its controls.
class CTKPMenuBarMDIMenuInfo : public CCmdTarget {
public:
    CTKPMenuBarMDIMenuInfo(CTKPCommandBars* commandBars, UINT key);
    ~CTKPMenuBarMDIMenuInfo() override;
    CTKPMenuBarMDIMenuInfo(const CTKPMenuBarMDIMenuInfo&) = delete;
    CTKPMenuBarMDIMenuInfo& operator=(const CTKPMenuBarMDIMenuInfo&) = delete;

    UINT GetKey() const { return m_nKey; }
    CTKPControls* GetControls() const { return m_pControls; }
    // Takes over one reference on the set.
    void SetControls(CTKPControls* controls);
    HICON GetIcon() const { return m_hIcon; }
    const CString& GetCaption() const { return m_strCaption; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetChanged(BOOL changed) { m_bChanged = changed; }
    BOOL IsChanged() const { return m_bChanged; }

private:
    CTKPControls* m_pControls = nullptr;
    CString m_strCaption;
    CString m_strDescription;
    UINT m_nKey = 0;
    HICON m_hIcon = nullptr;
    BOOL m_bChanged = FALSE;
};
