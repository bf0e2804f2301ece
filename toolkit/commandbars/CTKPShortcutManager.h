#pragma once
#include "Framework.h"
#include <map>
#include <vector>

class CTKPCommandBars;
class CTKPPropExchange;

// CTKPShortcutManager: the frame's keyboard shortcuts as a Windows accelerator table. It
// translates keystrokes (unless suspended: DisableShortcuts nests), formats accelerators for the
// shortcut column of menus and tips, keeps the user's shortcuts in the profile and in the saved
// state, and names keys. Stored accelerator data comes from outside the program: it is checked
// (length, entry count) before a table is made from it. User-interface thread only.
class CTKPShortcutManager : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPShortcutManager)
public:
    // Formats one accelerator: modifiers in the order Ctrl, Shift, Alt, then the key.
    class CKeyHelper {
    public:
        CKeyHelper(const ACCEL& accel, const CTKPShortcutManager* manager);
        CString Format() const;
        // 4 no modifier, 3 with Ctrl, 2 with Alt (no Ctrl), 1 with Shift only.
        int GetPriority() const;

    private:
        void AddModifier(CString& text, BYTE flag, UINT key) const;
        ACCEL m_accel;
        const CTKPShortcutManager* m_pManager;
    };

    explicit CTKPShortcutManager(CTKPCommandBars* commandBars = nullptr);
    ~CTKPShortcutManager() override;

    // --- virtual operations (fixed order) ---
    virtual BOOL FindDefaultAccelerator(int command, CString& text) const;
    virtual CString Format(const ACCEL& accel, int* priority = nullptr) const;
    virtual CString GetKeyName(UINT key) const;
    virtual BOOL IsAccelAllowed(const ACCEL& accel) const;
    virtual BOOL OnBeforeAdd(ACCEL* accel) { (void)accel; return FALSE; }
    virtual BOOL OnBeforeRemove(ACCEL* accel) { (void)accel; return FALSE; }
    virtual void DoPropExchange(CTKPPropExchange* px);
    virtual HACCEL GetAcceleratorTable() const { return m_hAccelTable; }
    virtual void Reset();

    // --- non-virtual operations ---
    // FALSE when the entries are refused (none, too many) or no table could be made.
    BOOL SetAccelerators(const ACCEL* entries, int count);
    void SetDefaultAccelerator(HACCEL table);  // takes a copy; the caller keeps its table
    HACCEL GetDefaultAccelerator() const { return m_hDefaultAccelTable; }
    void SaveAccelerators(LPCWSTR profileSection) const;
    void LoadAccelerators(LPCWSTR profileSection);
    BOOL TranslateAccelerator(HWND site, MSG* message) const;
    void DisableShortcuts(BOOL disable);
    BOOL IsShortcutsDisabled() const { return m_nDisableCounter > 0; }
    void SetAllowEscapeShortcut(BOOL allow) { m_bAllowEscapeShortcut = allow; }
    void SetUseSystemKeyNameText(BOOL systemFirst) { m_bUseSystemKeyNameText = systemFirst; }
    CTKPCommandBars* GetCommandBars() const { return m_pCommandBars; }

    // The entries of a table (empty for none).
    static std::vector<ACCEL> GetEntries(HACCEL table);
    // A new table holding the same entries; none for an empty or missing one.
    static HACCEL CopyAccelTable(HACCEL table);
    // The entries of a stored binary form: refused (FALSE) when the length is 0, not a whole
    // number of entries, or above kMaxAccelEntries entries.
    static BOOL ParseAccelBlob(const BYTE* data, DWORD length, std::vector<ACCEL>& entries);
    // The system's name of a key, lower-cased with its first letter raised ("Page up").
    static CString GetSystemKeyName(UINT key);
    // The own key-name table (108 entries).
    static CString GetOwnKeyName(UINT key);

    static const int kAccelEntrySize = 6;
    static const int kMaxAccelEntries = 0x7FFF;  // the most a Windows accelerator table holds

private:
    void ReplaceTable(HACCEL table);
    void StoreEntries(CTKPPropExchange* px);
    void LoadEntries(CTKPPropExchange* px);

    BOOL m_bAllowEscapeShortcut = FALSE;
    BOOL m_bUseSystemKeyNameText = FALSE;
    int m_nDisableCounter = 0;
    CTKPCommandBars* m_pCommandBars;
    HACCEL m_hAccelTable = nullptr;
    HACCEL m_hDefaultAccelTable = nullptr;
};

// Whether a typed character matches a virtual key, in any installed keyboard layout.
BOOL MatchMnemonicKey(WCHAR character, UINT key);
