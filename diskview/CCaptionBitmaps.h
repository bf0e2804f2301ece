#pragma once
// The caption bitmaps of the space blocks (left end, stretched middle, right end), loaded from the
// resource library as 32-bit bitmaps with premultiplied alpha. Every block of a map shows the same
// three, so each id is loaded once per module and kept for the process (a map of a thousand
// blocks holds three bitmaps, not three thousand). A module set again (AfxSetResourceHandle,
// which the toolkit calls around each of its own resource loads) keeps its bitmaps while the
// resource's bytes are the ones they were made from; a library whose bitmap changed (another
// library loaded at the same address) is read afresh. The handles belong to the cache: callers
// draw with them and never delete them.
// Threads: any thread; the first use of an id loads it under a lock.
#include <windows.h>

#include <cstddef>

namespace hvdv {

class CCaptionBitmaps {
public:
    // The bitmap of that id from the frame work's current resource module; null for -1 or an id
    // the module does not have (a missing bitmap draws nothing).
    static HBITMAP Get(int id);
    // How many bitmaps the cache holds, those of earlier pictures of a module included.
    static std::size_t HeldCount();

private:
    // The bitmap kept for the module and the id, checked against the module's resource when the
    // module was set again since (`serial` counts the settings).
    static HBITMAP Kept(HINSTANCE module, LONG serial, int id);
};

} // namespace hvdv
