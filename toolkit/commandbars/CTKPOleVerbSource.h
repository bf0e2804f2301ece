#pragma once
#include "Framework.h"

// CTKPOleVerbSource: a document that holds embedded OLE items, as the OLE-items control of the
// menus sees it. The frame work has no OLE documents of its own: a document class that embeds
// items implements this interface, and the control asks the active document of the site frame.
// User-interface thread only.
class CTKPOleVerbSource {
public:
    virtual ~CTKPOleVerbSource() = default;
    // The item state that offers no verbs (the item is open in its own window).
    static const int kStateOpen = 3;
    // Whether an item is selected, and its state when one is.
    virtual BOOL GetSelectedItemState(int& state) const = 0;
    // Appends the selected item's verbs to the popup menu with command ids firstId to lastId,
    // as one entry (the object's name) whose sub-menu holds the verbs.
    virtual void AppendVerbs(HMENU menu, UINT firstId, UINT lastId) const = 0;
};
