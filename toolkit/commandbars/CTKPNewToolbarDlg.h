#pragma once
// CTKPNewToolbarDlg: asks for the name of a new toolbar, or a new title for an existing one
// (template 9120, the name in edit 100). New toolbars get the first free bar id of 0xE800 to
// 0xE8FE; names are unique among the toolbars ignoring case. The rules work on a plain list of
// the toolbars so that they can be checked without windows. User-interface thread only.
#include <vector>
#include "Framework.h"
#include "CDialog.h"

class CTKPCommandBars;
class CTKPCommandBar;

class CTKPNewToolbarDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = 9120;
    static constexpr UINT kIdName = 100;
    static constexpr UINT kFirstBarId = 0xE800;
    static constexpr UINT kLastBarId = 0xE8FE;
    enum : UINT { kNameFormatString = 9163, kEmptyNameString = 9164, kNoIdString = 9165,
                  kDuplicateNameString = 9166, kRenameCaptionString = 9167 };

    // One toolbar as the rules see it.
    struct ToolbarEntry {
        CString title;
        UINT barId;
        const CTKPCommandBar* bar;
    };
    enum CheckResult { kAccepted, kEmptyName, kIdsExhausted, kDuplicateName };

    CTKPNewToolbarDlg(CWnd* parent, CTKPCommandBars* commandBars, CTKPCommandBar* edited);
    CTKPNewToolbarDlg(const CTKPNewToolbarDlg&) = delete;
    CTKPNewToolbarDlg& operator=(const CTKPNewToolbarDlg&) = delete;

    INT_PTR DoModal() override;
    BOOL CreateModeless(CWnd* parent);

    CString GetName() const { return m_strName; }
    UINT GetNewBarId() const { return m_nNewBarId; }

    // The toolbars of the command bars, in order.
    static std::vector<ToolbarEntry> CollectToolbars(const CTKPCommandBars* commandBars);
    // The name offered for a new toolbar: the format with 1, 2, ... until no title has it.
    static CString SuggestName(const std::vector<ToolbarEntry>& toolbars, const CString& format);
    // Checks a name; for a new toolbar (edited == nullptr) also picks its bar id.
    static CheckResult CheckName(const std::vector<ToolbarEntry>& toolbars, const CString& name,
                                 const CTKPCommandBar* edited, UINT& newBarId);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowError(UINT stringId, const CString& argument);

    CWnd* m_pParentWindow;
    CTKPCommandBars* m_pCommandBars;
    CTKPCommandBar* m_pEdited;
    CString m_strName;
    UINT m_nNewBarId = 0;
};
