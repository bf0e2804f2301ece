/*
 * Exchanges the command-bar options with a property store or an MFC archive, versioned by a schema
 * number. DoPropExchange handles the schema first and refuses to load one outside
 * kMinSchema..kSchema. It then exchanges the options in a fixed order, gating later groups on the
 * schema and stopping after Animation in the short form. The two command-id maps go through
 * ExchangeCommandMap. Serialize wraps an archive in a property exchange and takes the full form,
 * and ShowKeyboardCues stores a mode and pushes it to the owning command bars.
 */
#include "CTKPCommandBarsOptions.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeArchive.h"

IMPLEMENT_DYNAMIC(CTKPCommandBarsOptions, CCmdTarget)

namespace {
// Schemas above this one carry the usage maps, the animation and the later options.
const int kSchemaWithUsage = 7;
// Schemas from this one on carry the two keyboard-cue settings.
const int kSchemaWithKeyboardCues = 9;
// Hash-table size given to both command maps.
const int kBuckets = 17;
}

CTKPCommandBarsOptions::CTKPCommandBarsOptions(CTKPCommandBars* owner)
    : m_pOwner(owner)
{
    mapHiddenCommands.InitHashTable(kBuckets);
    mapUsedCommands.InitHashTable(kBuckets);
}

void CTKPCommandBarsOptions::ExchangeCommandMap(CTKPPropExchange* px, LPCWSTR name, CCommandMap& map)
{
    // A store without this section leaves the map untouched, even when loading.
    CTKPPropExchange* section = px->GetSection(name);
    if (section == nullptr)
        return;
    if (!px->IsLoading()) {
        // Saving writes the count, then Item0, Item1, ... in the map's iteration order. Only the
        // ids are stored, not the BOOL values; loading sets every id to TRUE.
        section->WriteCount(static_cast<DWORD>(map.GetCount()));
        int index = 0;
        POSITION pos = map.GetStartPosition();
        while (pos != nullptr) {
            UINT id = 0;
            BOOL used = FALSE;
            map.GetNextAssoc(pos, id, used);
            CString item;
            item.Format(L"Item%i", index++);
            int value = static_cast<int>(id);
            ExchangePropInt(section, item, value, 0);
        }
    } else {
        map.RemoveAll();
        // The count and the ids come from the stored data: a count outside 1..kMaxMapCount
        // leaves the map empty and ids that are no command ids are dropped.
        DWORD count = section->ReadCount();
        // Example: count 3 with Item0 = 12, Item1 = 0, Item2 = -5 loads a map holding only 12.
        if (count >= 1 && count <= static_cast<DWORD>(kMaxMapCount)) {
            for (DWORD i = 0; i < count; ++i) {
                CString item;
                item.Format(L"Item%i", static_cast<int>(i));
                int value = 0;
                ExchangePropInt(section, item, value, 0);
                if (value > 0 && value <= CTKPControl::kMaxCommandId)
                    map.SetAt(static_cast<UINT>(value), TRUE);
            }
        }
    }
    // Reached on both paths once a section was obtained.
    ReleasePropExchangeSection(section);
}

// An empty map is left out of the stores that name their values; an archive, whose reader
// cannot tell what was left out, always holds the map.
void CTKPCommandBarsOptions::DoPropExchange(CTKPPropExchange* px, BOOL shortForm)
{
    if (px == nullptr)
        return;
    // Saving always writes kSchema; loading replaces it with the stored value, or kSchema when
    // absent.
    int schema = kSchema;
    ExchangePropInt(px, L"Schema", schema, kSchema);
    if (px->IsLoading() && (schema < kMinSchema || schema > kSchema))
        return;  // not a form this program wrote: keep the options as they are
    // The exchange is told the schema before any option is exchanged.
    px->SetSchema(schema);

    ExchangePropBool(px, L"AlwaysShowFullMenus", bAlwaysShowFullMenus, TRUE);
    ExchangePropBool(px, L"ShowFullAfterDelay", bShowFullAfterDelay, TRUE);
    ExchangePropBool(px, L"ToolBarScreenTips", bToolBarScreenTips, TRUE);
    ExchangePropBool(px, L"ToolBarAccelTips", bToolBarAccelTips, FALSE);
    ExchangePropBool(px, L"LargeIcons", bLargeIcons, FALSE);
    // When saving, stores that omit defaults skip an empty map. Loading always calls
    // ExchangeCommandMap, which empties the map only if the section exists.
    if (schema > kSchemaWithUsage && (px->IsLoading() || !px->OmitsDefaults() || mapUsedCommands.GetCount() > 0))
        ExchangeCommandMap(px, L"UsedCommands", mapUsedCommands);
    // The short form carries Animation whatever the schema.
    if (schema > kSchemaWithUsage || shortForm)
        ExchangePropInt(px, L"Animation", animationType, 0);
    if (shortForm)
        return;

    ExchangePropBool(px, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
    ExchangePropBool(px, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
    // The three sizes are exchanged through SIZE locals and copied back below. With a schema of 7
    // or lower, PopupIconsSize keeps its current value.
    SIZE icons = szIcons, largeIcons = szLargeIcons, popupIcons = szPopupIcons;
    ExchangePropSize(px, L"IconsSize", icons, CSize(0, 0));
    ExchangePropSize(px, L"LargeIconsSize", largeIcons, CSize(0, 0));
    if (px->IsLoading() || !px->OmitsDefaults() || mapHiddenCommands.GetCount() > 0)
        ExchangeCommandMap(px, L"HiddenCommands", mapHiddenCommands);
    ExchangePropBool(px, L"IconsWithShadow", bIconsWithShadow, FALSE);
    ExchangePropBool(px, L"UseDisabledIcons", bUseDisabledIcons, TRUE);
    ExchangePropBool(px, L"UseFadedIcons", bUseFadedIcons, TRUE);
    if (schema > kSchemaWithUsage) {
        ExchangePropBool(px, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
        ExchangePropBool(px, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
        ExchangePropBool(px, L"DblClickFloat", bDblClickFloat, FALSE);
        ExchangePropBool(px, L"ShowTextBelowIcons", bShowTextBelowIcons, FALSE);
        ExchangePropBool(px, L"AltDragCustomization", bAltDragCustomization, TRUE);
        ExchangePropBool(px, L"AutoHideUnusedPopups", bAutoHideUnusedPopups, TRUE);
        ExchangePropSize(px, L"PopupIconsSize", popupIcons, CSize(16, 16));
    }
    szIcons = icons;
    szLargeIcons = largeIcons;
    szPopupIcons = popupIcons;
    // On loading, the mode read is applied at once through ShowKeyboardCues.
    if (schema >= kSchemaWithKeyboardCues) {
        ExchangePropInt(px, L"KeyboardCuesUse", keyboardCuesUse, tkpKeyboardCuesUseAll);
        ExchangePropInt(px, L"KeyboardCuesShow", keyboardCuesShow, tkpKeyboardCuesShowAlways);
        if (px->IsLoading())
            ShowKeyboardCues(keyboardCuesShow);
    }
}

void CTKPCommandBarsOptions::ExchangeFull(CTKPPropExchange* px)
{
    DoPropExchange(px, FALSE);
}

void CTKPCommandBarsOptions::Serialize(CArchive& ar)
{
    CTKPPropExchangeArchive px(ar);
    // Loading and storing an archive both take the full form.
    ExchangeFull(&px);
}

void CTKPCommandBarsOptions::ShowKeyboardCues(int mode)
{
    // The mode is stored even without an owner, so it is still saved later.
    keyboardCuesShow = mode;
    if (m_pOwner == nullptr)
        return;
    BOOL visible = TRUE;
    BOOL hideUntilAlt = FALSE;
    // ShowAlways and any unknown mode show the cues with hide-until-Alt off. ShowNever hides them
    // with hide-until-Alt off.
    if (mode == tkpKeyboardCuesShowNever) {
        visible = FALSE;
    } else if (mode == tkpKeyboardCuesShowWindowsDefault) {
        BOOL systemShows = TRUE;
        // If the call fails, systemShows stays TRUE and the cues are shown. When the system hides
        // cues, they stay hidden until Alt is pressed.
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &systemShows, 0);
        visible = systemShows;
        hideUntilAlt = !systemShows;
    }
    // The cues change only while hide-until-Alt is set; "never" leaves them hidden for good.
    m_pOwner->SetHideKeyboardCuesUntilAlt(TRUE);
    m_pOwner->ShowKeyboardCues(visible);
    m_pOwner->SetHideKeyboardCuesUntilAlt(hideUntilAlt);
}
