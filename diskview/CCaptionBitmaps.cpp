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
    static std::mutex lock;
    // Never destroyed: blocks may paint while the process ends.
    static auto* loaded = new std::map<std::pair<HINSTANCE, int>, HBITMAP>;
    const HINSTANCE module = AfxGetResourceHandle();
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
