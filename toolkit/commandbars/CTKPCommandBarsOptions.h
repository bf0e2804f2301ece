#pragma once
#include "Framework.h"
#include "CMap.h"

class CTKPCommandBars;
class CTKPPropExchange;

// KeyboardCuesUse bits.
enum {
    tkpKeyboardCuesUseAll = 0x1,        // Alt-key search goes on through every bar
    tkpKeyboardCuesUseNone = 0x2,       // the value 2: Alt-key activation is off
    tkpKeyboardCuesUseAmpersandOnly = 0x4
};

// KeyboardCuesShow values.
enum { tkpKeyboardCuesShowAlways = 0, tkpKeyboardCuesShowNever = 1, tkpKeyboardCuesShowWindowsDefault = 2 };

// CTKPCommandBarsOptions: the user's command-bar options of one frame and the rarely-used
// command bookkeeping (hidden and used command ids). Saved as named properties; stored values
// come from outside the program, so the schema and every map count are range-checked on loading.
// Owned by the command bars. User-interface thread only.
class CTKPCommandBarsOptions : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPCommandBarsOptions)
public:
    typedef CMap<UINT, UINT, BOOL, BOOL> CCommandMap;

    explicit CTKPCommandBarsOptions(CTKPCommandBars* owner = nullptr);

    // The short form (SaveOptions/LoadOptions stop after "Animation" when shortForm is set).
    void DoPropExchange(CTKPPropExchange* px, BOOL shortForm = FALSE);
    void Serialize(CArchive& ar) override;
    // The archive form: the short form followed by the rest.
    void ExchangeFull(CTKPPropExchange* px);

    // Applies "KeyboardCuesShow" to the owner (2 follows the system setting).
    void ShowKeyboardCues(int mode);
    CTKPCommandBars* GetOwner() const { return m_pOwner; }
    void SetOwner(CTKPCommandBars* owner) { m_pOwner = owner; }

    // Map exchange: count, then "Item%i" with each id. Loading empties the map first; the count
    // is bounded by kMaxMapCount and ids must be valid command ids.
    static void ExchangeCommandMap(CTKPPropExchange* px, LPCWSTR name, CCommandMap& map);

    static const int kSchema = 21;
    static const int kMinSchema = 1;
    static const int kMaxMapCount = 0xFFFF;

    BOOL bAlwaysShowFullMenus = TRUE;
    BOOL bShowFullAfterDelay = TRUE;
    BOOL bToolBarScreenTips = TRUE;
    BOOL bToolBarAccelTips = FALSE;
    BOOL bLargeIcons = FALSE;
    BOOL bSyncFloatingBars = TRUE;
    BOOL bShowExpandButtonAlways = TRUE;
    BOOL bDblClickFloat = FALSE;
    BOOL bShowTextBelowIcons = FALSE;
    BOOL bAltDragCustomization = TRUE;
    BOOL bAutoHideUnusedPopups = TRUE;
    BOOL bDirty = FALSE;
    int nReserved1 = 0;            // unnamed: no use in this program
    int animationType = 0;         // "Animation"
    BOOL bReserved2 = TRUE;        // unnamed: no use in this program
    int keyboardCuesUse = tkpKeyboardCuesUseAll;
    BOOL bShowStatusPrompts = TRUE;
    CSize szIcons = CSize(0, 0);
    CSize szLargeIcons = CSize(0, 0);
    CSize szPopupIcons = CSize(16, 16);
    BOOL bUseNumericKeypad = FALSE;
    BOOL bSaveBitsUnderMenus = TRUE;   // popups keep the screen bits under them (CS_SAVEBITS)
    BOOL bDisableIfNoHandler = TRUE;
    BOOL bNoScrollingPopups = FALSE;   // a tall popup menu is laid out in columns instead of scrolling
    CCommandMap mapHiddenCommands;
    CCommandMap mapUsedCommands;
    BOOL bShowKeyboardTips = FALSE;
    // Tool tips on the controls of popup-type bars (menus); off, only controls that ask for a tip
    // get one. Not saved.
    BOOL bShowPopupBarToolTips = FALSE;
    int keyboardCuesShow = tkpKeyboardCuesShowAlways;

    // Saved with the options, held by the paint manager.
    BOOL bIconsWithShadow = FALSE;
    BOOL bUseDisabledIcons = TRUE;
    BOOL bUseFadedIcons = TRUE;

private:
    CTKPCommandBars* m_pOwner;
};
