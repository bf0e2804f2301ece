#include "CCaptionBitmaps.h"
#include "Framework.h"
#include "TKBitmap32.h"

#include <map>
#include <mutex>
#include <tuple>

namespace hvdv {

HBITMAP CCaptionBitmaps::Get(int id)
{
    if (id < 0)
        return nullptr;
    // The count first: AfxSetResourceHandle sets the handle before it counts, so a switch between
    // the two reads gives a key that the next read no longer matches. Another library loaded at
    // the address of one freed has the same handle but a new count.
    const LONG serial = AfxGetResourceHandleSerial();
    const HINSTANCE module = AfxGetResourceHandle();
    // What this thread was answered last for a few ids: a rescan asks for the same three for
    // every block. A kept bitmap is never replaced, so the answer stays the map's.
    struct Answer {
        HINSTANCE module;
        LONG serial;
        int id;
        HBITMAP bitmap;
    };
    thread_local Answer answers[4] = {};
    thread_local unsigned nextAnswer = 0;
    for (const Answer& answer : answers)
        if (answer.bitmap && answer.id == id && answer.module == module && answer.serial == serial)
            return answer.bitmap;
    const HBITMAP bitmap = Kept(module, serial, id);
    answers[nextAnswer++ % 4] = Answer{module, serial, id, bitmap};
    return bitmap;
}

HBITMAP CCaptionBitmaps::Kept(HINSTANCE module, LONG serial, int id)
{
    static std::mutex lock;
    // Never destroyed: blocks may paint while the process ends. The bitmaps of an earlier
    // setting of the module stay too: a block may still be drawing with one.
    static auto* loaded = new std::map<std::tuple<HINSTANCE, LONG, int>, HBITMAP>;
    std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_tuple(module, serial, id);
    const auto found = loaded->find(key);
    if (found != loaded->end())
        return found->second;
    HBITMAP bitmap = LoadResourceBitmap32(static_cast<UINT>(id));
    if (bitmap) {
        // The bitmaps are drawn over the strip's colour with their own alpha.
        HBITMAP premultiplied = PremultiplyAlphaBitmap(bitmap);
        if (premultiplied && premultiplied != bitmap) {
            ::DeleteObject(bitmap);
            bitmap = premultiplied;
        }
    }
    loaded->emplace(key, bitmap);
    return bitmap;
}

} // namespace hvdv
