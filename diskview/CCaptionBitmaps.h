#pragma once
// The caption bitmaps of the space blocks (left end, stretched middle, right end), loaded from the
// resource library as 32-bit bitmaps with premultiplied alpha. Every block of a map shows the same
// three, so each id is loaded once per setting of the resource module (the module and the count
// of AfxSetResourceHandle calls: a library reloaded, even at the same address, is read afresh)
// and kept for the process (a map of a thousand blocks holds three bitmaps, not three thousand). The handles belong to the cache:
// callers draw with them and never delete them.
// Threads: any thread; the first use of an id loads it under a lock.
#include <windows.h>

namespace hvdv {

class CCaptionBitmaps {
public:
    // The bitmap of that id from the frame work's current resource module; null for -1 or an id
    // the module does not have (a missing bitmap draws nothing).
    static HBITMAP Get(int id);

private:
    // The bitmap kept for the setting of the module and the id, loaded at the first ask.
    static HBITMAP Kept(HINSTANCE module, LONG serial, int id);
};

} // namespace hvdv
