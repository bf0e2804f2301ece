#include "CCaptionBitmaps.h"
#include "Framework.h"
#include "TKBitmap32.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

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

namespace {

// The bytes of the module's bitmap resource of that id, as the module holds them; empty when it
// has none.
struct ResourceView {
    const BYTE* bytes = nullptr;
    DWORD size = 0;
    bool operator==(const std::vector<BYTE>& kept) const
    {
        return kept.size() == size && (size == 0 || std::memcmp(kept.data(), bytes, size) == 0);
    }
};

ResourceView ResourceBytes(HINSTANCE module, int id)
{
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const auto* bytes = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    return bytes != nullptr ? ResourceView{bytes, ::SizeofResource(module, found)} : ResourceView{};
}

HBITMAP LoadPremultiplied(HINSTANCE module, int id)
{
    HBITMAP bitmap = LoadResourceBitmap32(module, MAKEINTRESOURCEW(id));
    if (bitmap) {
        // The bitmaps are drawn over the strip's colour with their own alpha.
        HBITMAP premultiplied = PremultiplyAlphaBitmap(bitmap);
        if (premultiplied && premultiplied != bitmap) {
            ::DeleteObject(bitmap);
            bitmap = premultiplied;
        }
    }
    return bitmap;
}

struct KeptBitmap {
    LONG serial = 0; // the setting of the module it was last checked for
    std::vector<BYTE> source; // the resource's bytes it was made from
    HBITMAP bitmap = nullptr;
};

struct Cache {
    std::mutex lock;
    std::map<std::pair<HINSTANCE, int>, KeptBitmap> kept;
    // Bitmaps of earlier pictures of a module: a block may still be drawing with one.
    std::vector<HBITMAP> earlier;
};

// Never destroyed: blocks may paint while the process ends.
Cache& TheCache()
{
    static auto* cache = new Cache;
    return *cache;
}

} // namespace

HBITMAP CCaptionBitmaps::Kept(HINSTANCE module, LONG serial, int id)
{
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    const auto found = cache.kept.find(std::make_pair(module, id));
    if (found != cache.kept.end() && found->second.serial == serial)
        return found->second.bitmap;
    // The module was set again since: a bitmap made from the same bytes is the same picture.
    const ResourceView source = ResourceBytes(module, id);
    if (found != cache.kept.end() && source == found->second.source) {
        found->second.serial = serial;
        return found->second.bitmap;
    }
    KeptBitmap fresh{serial, std::vector<BYTE>(source.bytes, source.bytes + source.size),
                     LoadPremultiplied(module, id)};
    if (found != cache.kept.end()) {
        if (found->second.bitmap)
            cache.earlier.push_back(found->second.bitmap);
        found->second = std::move(fresh);
        return found->second.bitmap;
    }
    return cache.kept.emplace(std::make_pair(module, id), std::move(fresh)).first->second.bitmap;
}

std::size_t CCaptionBitmaps::HeldCount()
{
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    std::size_t held = cache.earlier.size();
    for (const auto& entry : cache.kept)
        held += entry.second.bitmap != nullptr ? 1 : 0;
    return held;
}

} // namespace hvdv
