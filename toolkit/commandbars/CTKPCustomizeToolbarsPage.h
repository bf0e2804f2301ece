#pragma once
// CTKPCustomizeToolbarsPage: the customize sheet's page of toolbars (template 9117): the list
// shows and hides toolbars by their check boxes; New, Rename, Delete and Reset act on the
// selected toolbar (rename and delete only for toolbars the user made, reset only for the
// application's own). The site hears of created (0x2865) and deleted (0x2866) toolbars.
// User-interface thread only.
#include "Framework.h"
#include "CPropertyPage.h"
#include "CTKPCustomizeToolbarsPageCheckListBox.h"

class CTKPCommandBars;
class CTKPCustomizeSheet;
class CTKPToolBar;

class CTKPCustomizeToolbarsPage : public CPropertyPage {
public:
    static constexpr UINT kTemplateId = 9117;
    enum : UINT { kIdList = 100, kIdNew = 101, kIdRename = 102, kIdDelete = 103, kIdReset = 104 };
    static constexpr UINT kDeleteQuestionString = 9168;
    static constexpr UINT kToolbarCreatedMessage = 0x2865;
    static constexpr UINT kToolbarDeletingMessage = 0x2866;

    // Which buttons the selection allows.
    struct ButtonStates {
        BOOL reset;
        BOOL rename;
        BOOL remove;
    };

    explicit CTKPCustomizeToolbarsPage(CTKPCustomizeSheet* sheet);
    CTKPCustomizeToolbarsPage(const CTKPCustomizeToolbarsPage&) = delete;
    CTKPCustomizeToolbarsPage& operator=(const CTKPCustomizeToolbarsPage&) = delete;

    static BOOL IsListed(const CTKPToolBar* toolBar);
    static ButtonStates GetButtonStates(const CTKPToolBar* selected);

    CTKPCustomizeToolbarsPageCheckListBox& GetList() { return m_list; }
    // Fills the list again, keeping the selection and the scroll position.
    void RefreshList();
    // The toolbar of the selected item; none when the item no longer names one.
    CTKPToolBar* GetSelectedToolBar() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CTKPCommandBars* GetCommandBars() const;
    CTKPToolBar* ToolBarAt(DWORD_PTR index) const;
    void UpdateButtons();
    void OnCheckChanged();
    void OnNew();
    void OnRename();
    void OnDelete();
    // The Reset button (not the sheet's reset notification, which every close of the sheet
    // sends its pages and which must undo nothing).
    void OnResetButton();

    CTKPCustomizeSheet* m_pSheet;
    CTKPCustomizeToolbarsPageCheckListBox m_list;
};
