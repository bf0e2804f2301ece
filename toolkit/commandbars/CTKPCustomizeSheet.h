#pragma once
// CTKPCustomizeSheet: the property sheet through which the user rearranges the command bars.
// It runs modeless inside its own loop so that the bars stay live beneath it; while it is open
// the command bars are in customize mode and three thread hooks keep mouse and keys away from
// the rest of the application. Only one sheet can be open in the process: a second DoModal
// answers 2 at once. The context commands 9123 to 9134 act on the control selected on a bar.
// User-interface thread only.
#include "Framework.h"
#include "CPropertySheet.h"
#include "CTKPControlButton.h"
#include "CTKPControlEdit.h"

class CTKPCommandBars;
class CTKPControl;
class CTKPImageManager;
class CTKPPopupBar;
class CTKPCustomizeToolbarsPage;
class CTKPCustomizeCommandsPage;

class CTKPCustomizeSheet : public CPropertySheet {
public:
    static constexpr UINT kCaptionString = 9161;
    static constexpr UINT kCloseString = 9160;
    static constexpr UINT kTakeFocusMessage = 0x8130;
    static constexpr INT_PTR kAlreadyOpen = 2;
    static constexpr UINT kContextMenuId = 9121;
    static constexpr UINT kGlyphBitmapId = 9103;
    static constexpr int kGlyphSize = 16;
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

    // An entry of the context popup: it runs its command on the sheet.
    class CCustomizeButton : public CTKPControlButton {
    public:
        void OnExecute() override;
    };
    // The caption editor of the context popup: Enter and leaving it hand its text to the sheet.
    class CCustomizeEdit : public CTKPControlEdit {
    public:
        void OnExecute() override;
        void OnFieldKillFocus() override;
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
    // How many of the sheet's thread hooks are installed (0 or 3).
    static int GetInstalledHookCount() { return s_nInstalledHooks; }
    // The open sheet's mouse rule: whether a mouse message for the window, at the screen point,
    // may reach it. While popups hold the mouse, a click first goes to their click test (it may
    // close them); bars of no command bars (the sheet's own popups) then take it.
    BOOL FilterMouseMessage(UINT message, HWND window, POINT screenPoint);

    static ContextTarget DescribeControl(const CTKPControl* control);
    static CommandState GetContextCommandState(const ContextTarget& target, UINT id, BOOL clipboardHasBitmap);
    // Carries out a context command on the control selected in customize mode.
    BOOL ExecuteContextCommand(UINT id);

    // The context popup of a control (menu 9121): its entries take the selected control's states
    // and it opens at the screen point. Answers the tracking result (0: could not open).
    UINT ShowContextPopup(CPoint screen);
    CTKPPopupBar* GetContextPopup() const { return m_pContextPopup; }
    CTKPImageManager* GetGlyphs() const { return m_pGlyphs; }
    int GetGlyphCount() const { return m_nGlyphCount; }
    // Width of the change-image palette that lays `count` glyphs out as a square.
    static int PaletteWidth(int count);
    // Fills the change-image palette with one entry per glyph when it is still empty.
    void FillImagePalette(CTKPCommandBar* palette) const;
    // Gives the selected control a copy of the glyph as a new custom icon.
    BOOL ApplyGlyph(int glyphId);
    // The caption editor's text becomes the selected control's custom caption.
    void ApplyCaption(const CString& caption);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct CustomizeRecord;
    void LoadGlyphs();
    void BuildContextPopup();
    void UpdateContextPopup();
    LRESULT OnControlNotify(WPARAM wParam, LPARAM lParam);
    CWnd* GetCommandWindow();
    BOOL CopyImage(CTKPControl* control);
    BOOL PasteImage(CTKPControl* control);
    BOOL EditImage(CTKPControl* control);
    void InstallHooks();
    void RemoveHooks();
    void Close();
    BOOL IsInside(HWND parent, HWND window) const;
    BOOL IsCommandBarWindow(HWND window) const;
    // The command bar that is the window or holds it; none.
    static CTKPCommandBar* FindBarOf(HWND window);
    BOOL ActivatePageByMnemonic(WCHAR letter);
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProcHookProc(int code, WPARAM wParam, LPARAM lParam);

    CTKPCommandBars* m_pCommandBars;
    CWnd* m_pSite;
    CTKPCustomizeToolbarsPage* m_pToolbarsPage;
    CTKPCustomizeCommandsPage* m_pCommandsPage;
    CTKPImageManager* m_pGlyphs = nullptr;
    int m_nGlyphCount = 0;
    CTKPPopupBar* m_pContextPopup = nullptr;
    static CustomizeRecord* s_pRecord;
    static int s_nInstalledHooks;
};
