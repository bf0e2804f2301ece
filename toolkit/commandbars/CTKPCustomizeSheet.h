#pragma once
// CTKPCustomizeSheet: the property sheet through which the user rearranges the command bars.
// It runs modeless inside its own loop so that the bars stay live beneath it; while it is open
// the command bars are in customize mode and three thread hooks keep mouse and keys away from
// the rest of the application. Only one sheet can be open in the process: a second DoModal
// answers 2 at once. The context commands 9123 to 9134 act on the control selected on a bar.
// User-interface thread only.
#include "Framework.h"
#include "CPropertySheet.h"

class CTKPCommandBars;
class CTKPControl;
class CTKPCustomizeToolbarsPage;
class CTKPCustomizeCommandsPage;

class CTKPCustomizeSheet : public CPropertySheet {
public:
    static constexpr UINT kCaptionString = 9161;
    static constexpr UINT kCloseString = 9160;
    static constexpr UINT kTakeFocusMessage = 0x8130;
    static constexpr INT_PTR kAlreadyOpen = 2;
    enum : UINT { kCmdReset = 9123, kCmdDelete = 9124, kCmdCaption = 9125, kCmdCopyImage = 9126,
                  kCmdPasteImage = 9127, kCmdResetImage = 9128, kCmdEditImage = 9129, kCmdChangeImage = 9130,
                  kCmdDefaultStyle = 9131, kCmdImageAndText = 9132, kCmdTextOnly = 9133, kCmdBeginGroup = 9134 };

    // What the context commands need to know of a control.
    struct ContextTarget {
        int type = 0;
        BOOL hasIcon = FALSE;
        int customIconId = 0;
        BOOL hasCustomCaption = FALSE;
        int customStyle = -1;
        int effectiveStyle = 0;
        BOOL beginGroup = FALSE;
        BOOL firstOfBar = FALSE;
    };
    struct CommandState {
        BOOL enabled;
        int checked;
    };

    explicit CTKPCustomizeSheet(CTKPCommandBars* commandBars);
    ~CTKPCustomizeSheet() override;
    CTKPCustomizeSheet(const CTKPCustomizeSheet&) = delete;
    CTKPCustomizeSheet& operator=(const CTKPCustomizeSheet&) = delete;

    // Adds a page, replacing its template by the toolkit's in-memory one when there is one.
    void AddPage(CPropertyPage* page);
    INT_PTR DoModal() override;

    CTKPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    CWnd* GetSite() const { return m_pSite; }
    CTKPCustomizeToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CTKPCustomizeCommandsPage* GetCommandsPage() const { return m_pCommandsPage; }
    // Whether a sheet is open in this process.
    static BOOL IsOpen();

    static ContextTarget DescribeControl(const CTKPControl* control);
    static CommandState GetContextCommandState(const ContextTarget& target, UINT id, BOOL clipboardHasBitmap);
    // Carries out a context command on the control selected in customize mode.
    BOOL ExecuteContextCommand(UINT id);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct CustomizeRecord;
    void InstallHooks();
    void RemoveHooks();
    void Close();
    BOOL IsInside(HWND parent, HWND window) const;
    BOOL IsCommandBarWindow(HWND window) const;
    BOOL ActivatePageByMnemonic(WCHAR letter);
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProcHookProc(int code, WPARAM wParam, LPARAM lParam);

    CTKPCommandBars* m_pCommandBars;
    CWnd* m_pSite;
    CTKPCustomizeToolbarsPage* m_pToolbarsPage;
    CTKPCustomizeCommandsPage* m_pCommandsPage;
    static CustomizeRecord* s_pRecord;
};
