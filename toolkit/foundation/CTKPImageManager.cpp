/*
 * Keeps the image manager's map from command ids to icon sets and fills it from several sources.
 * Bitmap strips are cut into pieces: plain strips go through a masked image list, and 32-bit alpha
 * strips are copied row by row into DIB sections. Image lists give one icon per id, and toolbar
 * resources supply the id list for a strip; these paths all end in TakeIcon. Loading reads into a
 * separate set or manager and commits only after all input has parsed, and CommitIconSet raises
 * m_nHighestId, which NextFreeId climbs from. Sets are reference counted and may be shared, so
 * every removal goes through ReleaseIconSet.
 */
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPImageManagerImageList.h"
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeArchive.h"
#include "CTKPPropExchangeEnumerator.h"
#include "CTKPResourceManager.h"
#include "IconImageHandle.h"
#include "TKBitmap32.h"

#include <cstdlib>
#include <memory>

IMPLEMENT_DYNAMIC(CTKPImageManager, CCmdTarget)

namespace {

const wchar_t kClipboardFormatName[] = L"Toolkit ToolBar Image";
// Written ahead of each set's icons and compared on load; a mismatch throws badClass before any
// icon record is read.
const wchar_t kCheckSum[] = L"CTKPImageManagerIcons";
const UINT kArchiveBufferSize = 4096;
const UINT kMemFileGrowBytes = 1024;
// Limit on icon records in one stored set; the record after the 64th makes ExchangeIconSet throw
// badSchema.
const DWORD kMaxStoredIconSizes = 64;
// Resource type passed to FindResourceW when looking up a toolbar's id list.
const WORD kToolBarResourceType = 241;

// Holds a section or an enumerator for the length of one exchange step, exceptions included.
struct SectionHolder {
    CTKPPropExchange* section;
    ~SectionHolder() { ReleasePropExchangeSection(section); }
};
struct EnumeratorHolder {
    CTKPPropExchangeEnumerator* enumerator;
    ~EnumeratorHolder() { DeletePropExchangeEnumerator(enumerator); }
};

// The command ids of an RT_TOOLBAR resource: version, width, height, count, then the ids.
bool ReadToolBarIds(HMODULE module, UINT toolBarId, std::vector<UINT>& ids)
{
    if (module == nullptr)
        return false;
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(toolBarId), MAKEINTRESOURCEW(kToolBarResourceType));
    HGLOBAL handle = info != nullptr ? LoadResource(module, info) : nullptr;
    const WORD* data = handle != nullptr ? static_cast<const WORD*>(LockResource(handle)) : nullptr;
    const DWORD size = info != nullptr ? SizeofResource(module, info) : 0;
    // A resource shorter than the four-word header is refused; data[3] is the id count.
    if (data == nullptr || size < 4 * sizeof(WORD))
        return false;
    const DWORD count = data[3];
    // The count is checked against the size before any id is read: a count of 10 needs at least (4
    // + 10) * 2 = 28 bytes.
    if (size < (4 + count) * sizeof(WORD))
        return false;
    ids.clear();
    for (DWORD i = 0; i < count; ++i) {
        // Zero ids are dropped, so the caller's count is the number of real commands, which then
        // sets the piece width of the strip.
        if (data[4 + i] != 0)
            ids.push_back(data[4 + i]);
    }
    return true;
}

COLORREF TopLeftPixel(HBITMAP bitmap)
{
    // The bitmap is selected into a screen-compatible memory DC to read pixel (0,0), and the old
    // object is put back before the DC is deleted so the bitmap is not left selected.
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF color = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteDC(memory);
    return color;
}

}  // namespace

CTKPImageManager::CTKPImageManager() = default;

CTKPImageManager::~CTKPImageManager()
{
    RemoveAll();
}

UINT CTKPImageManager::GetClipboardFormat()
{
    // Registered on the first call and cached; the same name gives the same format in every
    // process, so copy and paste agree across processes.
    static const UINT format = RegisterClipboardFormatW(kClipboardFormatName);
    return format;
}

CTKPImageManagerIconSet* CTKPImageManager::GetIconSet(UINT id) const
{
    auto found = m_iconSets.find(id);
    return found != m_iconSets.end() ? found->second : nullptr;
}

CTKPImageManagerImageList* CTKPImageManager::FindImageList(UINT id) const
{
    for (CTKPImageManagerImageList* list : m_imageLists) {
        if (list->AnswersFor(id))
            return list;
    }
    return nullptr;
}

BOOL CTKPImageManager::SetIcon(const IconImageHandle& image, UINT id, int width, int state)
{
    // An empty image is refused before any copy is made; the copy is what TakeIcon consumes, so
    // the caller keeps its image.
    if (image.IsEmpty())
        return FALSE;
    IconImageHandle copy;
    copy.CopyFrom(image);
    return TakeIcon(copy, id, width, state);
}

BOOL CTKPImageManager::TakeIcon(IconImageHandle& image, UINT id, int width, int state)
{
    const CSize extent = image.GetExtent();
    if (image.IsEmpty() || (extent.cx == 0 && extent.cy == 0))
        return FALSE;
    // Width 0 stores the image under its own width: a 24x24 image goes under width 24.
    if (width == 0)
        width = extent.cx;
    CTKPImageManagerIconSet* set = GetIconSet(id);
    // An existing set accepts an image of any state.
    if (set != nullptr) {
        set->TakeIcon(image, width, state);
        return TRUE;
    }
    // Only a normal image can start a new set; a hot or disabled image for an unknown id returns
    // FALSE and leaves the caller's record as it was.
    if (state != CTKPImageManagerIcon::stateNormal)
        return FALSE;
    set = new CTKPImageManagerIconSet(id, this);
    m_iconSets[id] = set;
    set->TakeIcon(image, width, state);
    return TRUE;
}

BOOL CTKPImageManager::SetIconsFromImageList(HIMAGELIST list, const UINT* ids, int count, int width, int height,
                                             int state)
{
    if (list == nullptr)
        return FALSE;
    const int images = ImageList_GetImageCount(list);
    // With no ids and no count, every image becomes one icon under ids 0, 1, 2 and so on.
    if (ids == nullptr && count == 0)
        count = images;
    // A size of 0x0 takes the list's own icon size.
    if (width == 0 && height == 0)
        ImageList_GetIconSize(list, &width, &height);
    // With ids {5,0,6} and 3 images, the separator uses up image 1, so id 6 gets image 2. With the
    // same ids and 2 images, id 6 gets image 1.
    const bool oneToOne = ids == nullptr || count == images;
    int image = 0;
    // The loop also stops when the images run out, so extra ids are left without icons.
    for (int i = 0; i < count && image < images; ++i) {
        const UINT id = ids != nullptr ? ids[i] : static_cast<UINT>(i);
        if (ids != nullptr && id == 0) {
            // A separator takes no image unless the ids match the images one to one.
            if (oneToOne)
                ++image;
            continue;
        }
        HICON icon = ImageList_GetIcon(list, image++, ILD_NORMAL);
        // A failed extraction returns FALSE at once; icons already taken stay in their sets.
        if (icon == nullptr)
            return FALSE;
        IconImageHandle handle(icon, TRUE);
        TakeIcon(handle, id, width, state);
    }
    return TRUE;
}

BOOL CTKPImageManager::SetIconsFromBitmap(HBITMAP bitmap, const UINT* ids, int count, int width, int height, int state,
                                          BOOL alpha)
{
    BITMAP bm = {};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(bm), &bm) == 0)
        return FALSE;
    // A top-down bitmap reports a negative height.
    const int bitmapHeight = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // Piece size from the count: a 160x16 strip with count 10 gives 16x16 pieces. Count from the
    // width: width 16 on the same strip gives count 10.
    if (width == 0 && height == 0 && count > 0) {
        width = bm.bmWidth / count;
        height = bitmapHeight;
    } else if (count == 0 && width != 0) {
        count = bm.bmWidth / width;
    }
    if (width <= 0)
        return FALSE;
    if (height <= 0)
        height = bitmapHeight;
    // Alpha strips do not go through the 24-bit masked list below, which has no alpha channel;
    // their pixels are copied as they are.
    if (alpha)
        return SetAlphaIconsFromBitmap(bitmap, ids, count, width, height, state);
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 0, 1);
    if (list == nullptr)
        return FALSE;
    // -1 (the default) takes the strip's top-left pixel as the transparent colour, so every piece
    // is masked with the colour of the first piece's corner.
    const COLORREF mask = m_clrMask == static_cast<COLORREF>(-1) ? TopLeftPixel(bitmap) : m_clrMask;
    BOOL result = FALSE;
    // ImageList_AddMasked splits the strip into width-wide images and builds their masks from that
    // colour.
    if (ImageList_AddMasked(list, bitmap, mask) >= 0)
        result = SetIconsFromImageList(list, ids, count, width, height, state);
    // The list is destroyed here; ImageList_GetIcon has already made independent icons from it.
    ImageList_Destroy(list);
    return result;
}

BOOL CTKPImageManager::SetAlphaIconsFromBitmap(HBITMAP bitmap, const UINT* ids, int count, int width, int height,
                                               int state)
{
    BITMAPINFO* header = nullptr;
    BYTE* pixels = nullptr;
    UINT size = 0;
    HDC screen = GetDC(nullptr);
    // The header and pixels come back allocated and are released with free at the end, on every
    // path past this check.
    const BOOL read = ReadBitmapBits32(screen, bitmap, &header, &pixels, &size);
    ReleaseDC(nullptr, screen);
    if (!read)
        return FALSE;
    const int stripWidth = header->bmiHeader.biWidth;
    const int stripHeight = header->bmiHeader.biHeight;
    BOOL result = FALSE;
    // A strip whose width is not a multiple of the piece width returns FALSE and takes nothing.
    if (stripWidth % width == 0) {
        const int pieces = stripWidth / width;
        // Pieces taller than the strip are clipped to the strip's height.
        const int rows = height < stripHeight ? height : stripHeight;
        const bool oneToOne = ids == nullptr || count == pieces;
        int piece = 0;
        // Without ids the loop runs over every piece; with ids it runs over the ids, stopping
        // early when the pieces run out.
        for (int i = 0; (ids == nullptr ? i < pieces : i < count) && piece < pieces; ++i) {
            const UINT id = ids != nullptr ? ids[i] : static_cast<UINT>(i);
            if (ids != nullptr && id == 0) {
                if (oneToOne)
                    ++piece;
                continue;
            }
            BYTE* bits = nullptr;
            HBITMAP part = Create32BitDIBSection(nullptr, width, rows, &bits);
            if (part == nullptr)
                break;
            // Both are bottom-up: the strip's last rows are the piece's.
            for (int row = 0; row < rows; ++row) {
                // With a strip 32 rows high and rows 16, piece row 0 reads strip row 16. The
                // column offset is piece * width pixels, at 4 bytes each.
                const BYTE* source = pixels + (static_cast<size_t>(row + stripHeight - rows) * stripWidth +
                                               static_cast<size_t>(piece) * width) * 4;
                memcpy(bits + static_cast<size_t>(row) * width * 4, source, static_cast<size_t>(width) * 4);
            }
            ++piece;
            IconImageHandle image;
            image.SetBitmap(part);
            TakeIcon(image, id, width, state);
        }
        result = TRUE;
    }
    free(header);
    free(pixels);
    return result;
}

BOOL CTKPImageManager::SetIconsFromResource(LPCWSTR name, const UINT* ids, int count, int width, int height, int state)
{
    BOOL alpha = FALSE;
    HBITMAP bitmap = nullptr;
    // The resource module is tried first and a null module second, so an image in the resource
    // module takes precedence.
    if (HMODULE module = GetResourceModule())
        bitmap = LoadBitmapResource(module, name, &alpha);
    if (bitmap == nullptr)
        bitmap = LoadBitmapResource(nullptr, name, &alpha);
    if (bitmap == nullptr)
        return FALSE;
    const BOOL result = SetIconsFromBitmap(bitmap, ids, count, width, height, state, alpha);
    // The bitmap is only read from, so it is deleted whatever the result.
    DeleteObject(bitmap);
    return result;
}

BOOL CTKPImageManager::SetIconsFromResourceId(UINT bitmapId, const UINT* ids, int count, int width, int height,
                                              int state)
{
    return SetIconsFromResource(MAKEINTRESOURCEW(bitmapId), ids, count, width, height, state);
}

BOOL CTKPImageManager::SetIconsFromToolBar(UINT toolBarId, UINT bitmapId, int state)
{
    std::vector<UINT> ids;
    // Ids come from the resource module, falling back to the application's resource handle.
    if (!ReadToolBarIds(GetResourceModule(), toolBarId, ids) &&
        !ReadToolBarIds(AfxGetResourceHandle(), toolBarId, ids))
        return FALSE;
    if (ids.empty())
        return FALSE;
    // Width and height 0 let SetIconsFromBitmap divide the strip by the number of non-zero ids: 10
    // ids on a 160-pixel strip give 16-pixel icons.
    return SetIconsFromResourceId(bitmapId, ids.data(), static_cast<int>(ids.size()), 0, 0, state);
}

void CTKPImageManager::AddImageList(HIMAGELIST list, UINT firstId, BOOL destroyList)
{
    if (list != nullptr)
        m_imageLists.push_back(new CTKPImageManagerImageList(list, firstId, destroyList));
}

UINT CTKPImageManager::NextFreeId()
{
    // A caller may have set icons under high ids of its own: a new id passes them by. A climb
    // that would leave the command ids, or wrap to 0, takes the lowest free id instead; so does
    // a highest id already past them (a set loaded by itself under such an id).
    for (UINT id = m_nHighestId + 1; id > kFirstNewId && id <= kMaxCommandId; ++id) {
        // The highest id moves with the climb, so later calls do not check the same ids again,
        // even when this climb finds nothing.
        m_nHighestId = id;
        if (!HasImage(id))
            return id;
    }
    // The fallback scan starts just above kFirstNewId and does not move m_nHighestId.
    for (UINT id = kFirstNewId + 1; id <= kMaxCommandId; ++id) {
        if (!HasImage(id))
            return id;
    }
    // 0 means every id up to kMaxCommandId already has an image; callers treat 0 as failure.
    return 0;
}

UINT CTKPImageManager::AddIconWithNewId(const IconImageHandle& image)
{
    const UINT id = NextFreeId();
    if (id == 0)
        return 0;
    CTKPImageManagerIconSet* set = new CTKPImageManagerIconSet(id, this);
    m_iconSets[id] = set;
    const CSize extent = image.GetExtent();
    // An image with no width is stored under width 16.
    set->SetIcon(image, extent.cx != 0 ? extent.cx : 16, CTKPImageManagerIcon::stateNormal);
    return id;
}

BOOL CTKPImageManager::HasIcon(UINT id, int width) const
{
    if (CTKPImageManagerIconSet* set = GetIconSet(id)) {
        // A set counts only when it has an unscaled icon of exactly the asked width; otherwise the
        // imported image lists are asked next.
        CTKPImageManagerIcon* icon = set->GetIcon(width, FALSE);
        if (icon != nullptr && icon->GetWidth() == width && !icon->IsScaled())
            return TRUE;
    }
    CTKPImageManagerImageList* list = FindImageList(id);
    // An image list answers for width 0 or for its own icon width only.
    return list != nullptr && (width == 0 || width == list->GetIconSize().cx);
}

BOOL CTKPImageManager::HasImage(UINT id) const
{
    return GetIconSet(id) != nullptr || FindImageList(id) != nullptr;
}

CTKPImageManagerIcon* CTKPImageManager::FindIcon(UINT id, int width) const
{
    // A set takes precedence over an image list that covers the same id.
    if (CTKPImageManagerIconSet* set = GetIconSet(id))
        return set->GetIcon(width, TRUE);
    if (CTKPImageManagerImageList* list = FindImageList(id))
        return list->GetIcon(id);
    return nullptr;
}

void CTKPImageManager::AddIconSetsFrom(const CTKPImageManager* other)
{
    if (other == nullptr || other == this)
        return;
    for (const auto& entry : other->m_iconSets) {
        // Ids this manager already answers for, from a set or an image list, keep their own
        // picture.
        if (HasImage(entry.first))
            continue;
        // The shared set gains a reference; its own manager is not changed here, which is why
        // ReleaseIconSet clears it only when it is this manager.
        entry.second->InternalAddRef();
        m_iconSets[entry.first] = entry.second;
    }
}

void CTKPImageManager::RefreshImages()
{
    for (const auto& entry : m_iconSets)
        entry.second->RefreshAll();
    for (CTKPImageManagerImageList* list : m_imageLists)
        list->ReleaseIcons();
}

void CTKPImageManager::ReleaseIconSet(CTKPImageManagerIconSet* set)
{
    // Another manager may still share the set; it must not reach this manager once it is gone.
    if (set->GetImageManager() == this)
        set->ClearImageManager();
    set->InternalRelease();
}

void CTKPImageManager::RemoveIconSets()
{
    std::map<UINT, CTKPImageManagerIconSet*> sets;
    // The map is emptied before any set is released, so nothing reached during a release finds a
    // stale entry.
    sets.swap(m_iconSets);
    for (const auto& entry : sets)
        ReleaseIconSet(entry.second);
}

BOOL CTKPImageManager::RemoveIconSet(UINT id)
{
    auto found = m_iconSets.find(id);
    if (found == m_iconSets.end())
        return FALSE;
    CTKPImageManagerIconSet* set = found->second;
    // Erased before the release, for the same reason as in RemoveIconSets.
    m_iconSets.erase(found);
    ReleaseIconSet(set);
    return TRUE;
}

void CTKPImageManager::RemoveAll()
{
    RemoveIconSets();
    std::vector<CTKPImageManagerImageList*> lists;
    lists.swap(m_imageLists);
    // The image lists belong to this manager and are deleted with it.
    for (CTKPImageManagerImageList* list : lists)
        delete list;
}

void CTKPImageManager::ExchangeIconSet(UINT id, CTKPPropExchange* px)
{
    // On store the constant is written. On load the string starts empty and must read back equal
    // to the constant.
    CString checkSum = px->IsLoading() ? L"" : kCheckSum;
    ExchangePropString(px, L"CheckSum", checkSum);
    if (px->IsLoading() && checkSum != kCheckSum)
        AfxThrowArchiveException(CArchiveException::badClass);

    EnumeratorHolder icons = {px->GetEnumerator(L"Icon")};
    if (px->IsLoading()) {
        // Read into a set of its own: damaged data leaves the id's set as it was.
        struct SetHolder {
            CTKPImageManagerIconSet* set;
            ~SetHolder() { set->InternalRelease(); }
        } loaded = {new CTKPImageManagerIconSet(id, this)};
        CTKPImageManagerIconSet* set = loaded.set;
        // The stored sizes are outside input: a set holds a few sizes of a plausible width only.
        DWORD sizes = 0;
        for (POSITION pos = icons.enumerator->Start(0); pos != nullptr;) {
            SectionHolder item = {icons.enumerator->Next(pos)};
            int width = 16;
            ExchangePropInt(item.section, L"Width", width, 16);
            // Counting comes before the checks, so the 65th record throws, as does a width of 0 or
            // above kMaxStoredSide.
            if (++sizes > kMaxStoredIconSizes || width <= 0 || width > CTKPImageManagerIcon::kMaxStoredSide)
                AfxThrowArchiveException(CArchiveException::badSchema);
            CTKPImageManagerIcon* icon = set->GetOrCreateIcon(width);
            // A refused record leaves the stream out of step: the whole set is damaged.
            if (!ExchangePropSerialize(item.section, L"Data", icon))
                AfxThrowArchiveException(CArchiveException::badSchema);
        }
        CommitIconSet(id, *set);
        return;
    }
    CTKPImageManagerIconSet* set = GetIconSet(id);
    // Only unscaled icons are saved, and the count announced to the enumerator matches the records
    // written below.
    const DWORD count = set != nullptr ? static_cast<DWORD>(set->GetUnscaledCount()) : 0;
    // Start is called even when there is no set, so the stored entry holds zero icons instead of
    // being malformed.
    POSITION pos = icons.enumerator->Start(count);
    if (set == nullptr)
        return;
    for (const auto& entry : set->GetIcons()) {
        // Scaled icons are skipped, and writing stops once the enumerator has no more positions.
        if (entry.second->IsScaled() || pos == nullptr)
            continue;
        SectionHolder item = {icons.enumerator->Next(pos)};
        int width = entry.second->GetWidth();
        ExchangePropInt(item.section, L"Width", width, 16);
        ExchangePropSerialize(item.section, L"Data", entry.second);
    }
}

// Only a set that comes in whole raises the highest id: saving a control that names a set which
// does not exist, or a set that fails to load, must leave the ids new pictures get alone.
void CTKPImageManager::CommitIconSet(UINT id, CTKPImageManagerIconSet& loaded)
{
    CTKPImageManagerIconSet* set = GetIconSet(id);
    if (set == nullptr) {
        // A new set is made only for an id not yet here; an existing set keeps its identity, so
        // managers sharing it see the loaded icons.
        set = new CTKPImageManagerIconSet(id, this);
        m_iconSets[id] = set;
    }
    set->TakeIconsFrom(loaded);
    if (id > m_nHighestId)
        m_nHighestId = id;
}

void CTKPImageManager::TakeIconSetsFrom(CTKPImageManager& loaded)
{
    if (&loaded == this)
        return;
    for (const auto& entry : loaded.m_iconSets)
        CommitIconSet(entry.first, *entry.second);
    // The source's references are released once their icons have been taken.
    loaded.RemoveIconSets();
}

void CTKPImageManager::DoPropExchange(CTKPPropExchange* px)
{
    EnumeratorHolder sets = {px->GetEnumerator(L"IconSet")};
    if (px->IsLoading()) {
        // The stored ids are outside input; every set is read before any replaces the ones here.
        CTKPImageManager loaded;
        for (POSITION pos = sets.enumerator->Start(0); pos != nullptr;) {
            SectionHolder item = {sets.enumerator->Next(pos)};
            int id = 0;
            ExchangePropInt(item.section, L"Id", id);
            // Zero, negative ids and ids above kMaxCommandId are refused before any icon of that
            // set is read.
            if (id <= 0 || static_cast<UINT>(id) > kMaxCommandId)
                AfxThrowArchiveException(CArchiveException::badSchema);
            loaded.ExchangeIconSet(static_cast<UINT>(id), item.section);
        }
        // Sets absent from the stored data are dropped: loading replaces the whole map instead of
        // merging into it.
        RemoveIconSets();
        TakeIconSetsFrom(loaded);
        return;
    }
    // A copy of the ids: the exchange must not walk a map that it might change.
    std::vector<UINT> ids;
    for (const auto& entry : m_iconSets)
        ids.push_back(entry.first);
    // The number of ids is announced up front so the reader knows how many sections follow.
    POSITION pos = sets.enumerator->Start(static_cast<DWORD>(ids.size()));
    for (UINT id : ids) {
        if (pos == nullptr)
            break;
        SectionHolder item = {sets.enumerator->Next(pos)};
        int value = static_cast<int>(id);
        ExchangePropInt(item.section, L"Id", value);
        ExchangeIconSet(id, item.section);
    }
}

void CTKPImageManager::Serialize(CArchive& ar)
{
    // Both directions go through the same property exchange; the archive decides whether it stores
    // or loads.
    CTKPPropExchangeArchive px(ar);
    DoPropExchange(&px);
}

BOOL CTKPImageManager::CopyIconSetToClipboard(UINT id)
{
    CMemFile file(kMemFileGrowBytes);
    try {
        CArchive ar(&file, CArchive::store, kArchiveBufferSize);
        CTKPPropExchangeArchive px(ar);
        ExchangeIconSet(id, &px);
        // The archive is closed inside the try so its buffered bytes reach the file before the
        // length is taken.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    const SIZE_T size = static_cast<SIZE_T>(file.GetLength());
    // At least one byte is allocated, so an empty stream still yields a valid handle.
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, size != 0 ? size : 1);
    if (global == nullptr)
        return FALSE;
    void* target = GlobalLock(global);
    file.SeekToBegin();
    file.Read(target, static_cast<UINT>(size));
    GlobalUnlock(global);
    // On success the clipboard owns the memory; only on failure is it freed here.
    if (SetClipboardData(GetClipboardFormat(), global) == nullptr) {
        GlobalFree(global);
        return FALSE;
    }
    return TRUE;
}

UINT CTKPImageManager::PasteIconSetFromClipboard(IDataObject* dataObject)
{
    if (dataObject == nullptr)
        return 0;
    FORMATETC format = {static_cast<CLIPFORMAT>(GetClipboardFormat()), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(dataObject->GetData(&format, &medium)))
        return 0;
    UINT newId = 0;
    // Only an HGLOBAL medium is read; any other medium leaves the result 0 but is still released
    // below.
    const SIZE_T size = medium.tymed == TYMED_HGLOBAL ? GlobalSize(medium.hGlobal) : 0;
    const BYTE* data = size != 0 ? static_cast<const BYTE*>(GlobalLock(medium.hGlobal)) : nullptr;
    if (data != nullptr) {
        // The bytes are copied out and the memory unlocked before parsing, so the archive reads
        // from a private buffer.
        std::vector<BYTE> copy(data, data + size);
        GlobalUnlock(medium.hGlobal);
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        // The id is taken before loading; NextFreeId may already have moved m_nHighestId even if
        // the load then fails.
        const UINT id = NextFreeId();
        try {
            if (id == 0)
                AfxThrowArchiveException(CArchiveException::genericException); // no id left
            CArchive ar(&file, CArchive::load, kArchiveBufferSize);
            CTKPPropExchangeArchive px(ar);
            ExchangeIconSet(id, &px);
            newId = id;
        } catch (CException* e) {
            e->Delete();
            // Leave nothing half loaded under the new id.
            auto found = id != 0 ? m_iconSets.find(id) : m_iconSets.end();
            if (found != m_iconSets.end()) {
                ReleaseIconSet(found->second);
                m_iconSets.erase(found);
            }
        }
    }
    ReleaseStgMedium(&medium);
    return newId;
}

CTKPImageManager& ImageManagerInstance()
{
    // A function-local static, built on the first call and destroyed at process exit.
    static CTKPImageManager instance;
    return instance;
}
