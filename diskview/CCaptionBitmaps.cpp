#include "CCaptionBitmaps.h"
#include "Framework.h"
#include "TKBitmap32.h"

#include <map>
#include <mutex>
#include <utility>

namespace hvdv {

HBITMAP CCaptionBitmaps::Get(int id)
{
    if (id < 0)
        return nullptr;
    const HINSTANCE module = AfxGetResourceHandle();
    // What this thread was answered last for a few ids: a rescan asks for the same three for
    // every block. A kept bitmap is never replaced, so the answer stays the map's.
    struct Answer {
        HINSTANCE module;
        int id;
        HBITMAP bitmap;
    };
    thread_local Answer answers[4] = {};
    thread_local unsigned nextAnswer = 0;
    for (const Answer& answer : answers)
        if (answer.bitmap && answer.id == id && answer.module == module)
            return answer.bitmap;
    const HBITMAP bitmap = Kept(module, id);
    answers[nextAnswer++ % 4] = Answer{module, id, bitmap};
    return bitmap;
}

HBITMAP CCaptionBitmaps::Kept(HINSTANCE module, int id)
{
    static std::mutex lock;
    // Never destroyed: blocks may paint while the process ends.
    static auto* loaded = new std::map<std::pair<HINSTANCE, int>, HBITMAP>;
    std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_pair(module, id);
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
