#pragma once
#include "Framework.h"

// CTKPTabCaptionText: shortening of tab captions that do not fit. A caption is cut in the middle
// (head + "..." + tail), the widest such text that fits the room in the DC's current font.
// Stateless; the caller's thread and DC.
class CTKPTabCaptionText {
public:
    // The caption as it fits `room` pixels: unchanged when it fits, else head + "..." + tail with
    // the most characters kept (at least "..." alone).
    static CString CutInMiddle(CDC* dc, const CString& caption, int room);
    static int TextWidth(CDC* dc, const CString& text);

private:
    static CString Compose(const CString& caption, int kept);
};
