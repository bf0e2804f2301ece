// Image-manager icons, icon sets and the image manager: state fallbacks, generated images (exact
// pixel values), width look-up, serialisation and damaged streams, strips, toolbars, property
// exchange of whole managers and clipboard copies.
#include "ImageManagerTestSupport.h"

using namespace imagemanagertest;

// SetIcon refuses an empty handle and refuses a non-normal state for an id that has no set yet.
// Neither refused call leaves a set, as the GetIconSet check shows. Once a normal image has made
// the set for id 10, a hot image joins it. HasIcon answers per width, so 16 matches and 24 does
// not. Setting id 10 does not move new ids, so the first one handed out is still kFirstNewId + 1.
TEST(ImageManagerTest, SetIconRules)
{
    CTKPImageManager manager;
    IconImageHandle empty;
    EXPECT_FALSE(manager.SetIcon(empty, 10));
    EXPECT_FALSE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 10, 16, CTKPImageManagerIcon::stateHot))
        << "only a normal image starts a set";
    EXPECT_EQ(nullptr, manager.GetIconSet(10));
    EXPECT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 10));
    EXPECT_TRUE(manager.SetIcon(AlphaImage(16, 16, 0xFF000000), 10, 16, CTKPImageManagerIcon::stateHot));
    EXPECT_TRUE(manager.HasIcon(10, 16));
    EXPECT_FALSE(manager.HasIcon(10, 24));
    EXPECT_EQ(CTKPImageManager::kFirstNewId + 1, manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange)));
}

// The strip holds two 16-pixel pieces, and the id 0 between 101 and 102 is a separator. In a plain
// strip the separator takes no piece, so 102 gets the second (green) piece rather than a third
// one. DrawnColor draws onto a canvas filled with RGB(1, 2, 3) and reads pixel (0, 0). A missing
// icon would give CLR_INVALID instead of the piece's colour.
TEST(ImageManagerTest, PlainStripWithSeparatorsTakesConsecutiveImages)
{
    CTKPImageManager manager;
    // Neither piece uses the magenta mask colour, so the colours read back are the pieces' own.
    manager.SetMaskColor(RGB(255, 0, 255));
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0)};
    HBITMAP strip = PlainStrip(2, 16, colors);
    const UINT ids[] = {101, 0, 102};
    ASSERT_TRUE(manager.SetIconsFromBitmap(strip, ids, 3, 16, 16));
    // The strip is deleted before any icon is drawn, so the icons must not depend on the caller's
    // bitmap.
    DeleteObject(strip);
    EXPECT_EQ(RGB(255, 0, 0), DrawnColor(manager, 101, 16));
    EXPECT_EQ(RGB(0, 255, 0), DrawnColor(manager, 102, 16));
    EXPECT_FALSE(manager.HasImage(0));
}

// A 40-pixel strip is two and a half 16-pixel pieces. The call with width 16 therefore fails and
// stores nothing for id 1. With width 20 the strip splits into exactly two pieces. Even with a
// count of 0 passed, ids 1 and 2 each receive a piece, and id 3 gets none.
TEST(ImageManagerTest, AlphaStripMustBeWholeImagesWide)
{
    CTKPImageManager manager;
    HBITMAP strip = MakeAlphaBitmap(40, 16, kOpaqueOrange);
    const UINT ids[] = {1, 2, 3};
    EXPECT_FALSE(manager.SetIconsFromBitmap(strip, ids, 3, 16, 16, 0, TRUE));
    EXPECT_FALSE(manager.HasImage(1));
    EXPECT_TRUE(manager.SetIconsFromBitmap(strip, ids, 0, 20, 16, 0, TRUE));
    EXPECT_TRUE(manager.HasIcon(1, 20));
    EXPECT_TRUE(manager.HasIcon(2, 20));
    EXPECT_FALSE(manager.HasImage(3)) << "pieces run out before the ids";
    DeleteObject(strip);
}

// Each piece of an alpha strip is its own bitmap with the piece's pixels, whichever way the ids
// map to the pieces.
TEST(ImageManagerTest, AlphaStripPiecesKeepTheirOwnPixels)
{
    // Three side-by-side 4 x 4 pieces in A R G B: opaque red, green with alpha 0x80, and opaque
    // blue.
    const DWORD pieceColours[] = {0xFFFF0000, 0x80008000, 0xFF0000FF};
    const int kPiece = 4;
    BYTE* bits = nullptr;
    // Pixel memory comes back through bits. A column x belongs to piece x / kPiece, so x = 5 lands
    // in piece 1 (green). Every row is the same, so the row order of the section does not matter.
    HBITMAP strip = Create32BitDIBSection(nullptr, kPiece * 3, kPiece, &bits);
    for (int row = 0; row < kPiece; ++row)
        for (int x = 0; x < kPiece * 3; ++x)
            reinterpret_cast<DWORD*>(bits)[row * kPiece * 3 + x] = pieceColours[x / kPiece];
    struct Case {
        const char* name;
        std::vector<UINT> ids;
        std::vector<std::pair<UINT, DWORD>> expected;   // id, colour of its piece
    } cases[] = {
        {"one id a piece", {11, 12, 13}, {{11, 0xFFFF0000}, {12, 0x80008000}, {13, 0xFF0000FF}}},
        {"a separator skips its piece", {11, 0, 13}, {{11, 0xFFFF0000}, {13, 0xFF0000FF}}},
        {"fewer ids than pieces", {21, 22}, {{21, 0xFFFF0000}, {22, 0x80008000}}},
        {"separators take no piece unless one to one", {21, 0, 22, 0}, {{21, 0xFFFF0000}, {22, 0x80008000}}},
    };
    // When there are as many ids as pieces, a separator uses up its piece, so {11, 0, 13} gives 13
    // the blue piece. Otherwise separators take none, so {21, 0, 22, 0} gives 22 the green piece.
    for (const Case& c : cases) {
        CTKPImageManager manager;
        ASSERT_TRUE(manager.SetIconsFromBitmap(strip, c.ids.data(), static_cast<int>(c.ids.size()), kPiece, kPiece, 0,
                                               TRUE))
            << c.name;
        std::vector<HBITMAP> handles;
        for (const auto& e : c.expected) {
            CTKPImageManagerIcon* icon = manager.FindIcon(e.first, kPiece);
            ASSERT_NE(nullptr, icon) << c.name << " id " << e.first;
            const HBITMAP bitmap = icon->GetNormalImage().GetBitmap();
            ASSERT_NE(nullptr, bitmap) << c.name;
            // Every pixel must equal its piece's colour, alpha included, for example sixteen
            // values of 0x80008000 for the green piece.
            EXPECT_EQ(std::vector<DWORD>(kPiece * kPiece, e.second), ReadPixels(bitmap)) << c.name << " id " << e.first;
            // handles collects the bitmaps seen in this case, so no two ids may share one bitmap
            // handle.
            EXPECT_EQ(handles.end(), std::find(handles.begin(), handles.end(), bitmap)) << c.name;
            handles.push_back(bitmap);
        }
    }
    DeleteObject(strip);
}

// SetIcon stores a copy and leaves the caller's record alone; TakeIcon stores the record's own
// bitmap and empties it, but only when the icon was stored.
TEST(ImageManagerTest, TakeIconStoresTheRecordsBitmapAndSetIconACopy)
{
    CTKPImageManager manager;
    IconImageHandle copied = AlphaImage(16, 16, kOpaqueOrange);
    const HBITMAP callers = copied.GetBitmap();
    ASSERT_TRUE(manager.SetIcon(copied, 30));
    // After SetIcon the caller's handle still holds its own bitmap.
    EXPECT_EQ(callers, copied.GetBitmap());
    const HBITMAP storedCopy = manager.FindIcon(30, 16)->GetNormalImage().GetBitmap();
    // The stored bitmap is a different handle carrying the same pixels.
    EXPECT_NE(callers, storedCopy);
    EXPECT_EQ(ReadPixels(callers), ReadPixels(storedCopy));

    IconImageHandle refused = AlphaImage(16, 16, 0xFF000000);
    const HBITMAP refusedBitmap = refused.GetBitmap();
    // Id 31 has no set, and a hot image cannot start one. TakeIcon therefore fails and must leave
    // the record's bitmap where it was.
    EXPECT_FALSE(manager.TakeIcon(refused, 31, 16, CTKPImageManagerIcon::stateHot));
    EXPECT_EQ(refusedBitmap, refused.GetBitmap()) << "nothing stored, nothing taken";

    IconImageHandle taken = AlphaImage(16, 16, 0xFF000000);
    const HBITMAP takenBitmap = taken.GetBitmap();
    // Id 30 already has a set from the SetIcon above, so the hot image is accepted and the record
    // is emptied.
    ASSERT_TRUE(manager.TakeIcon(taken, 30, 16, CTKPImageManagerIcon::stateHot));
    EXPECT_TRUE(taken.IsEmpty());
    CTKPImageManagerIcon* icon = manager.FindIcon(30, 16);
    // The hot state holds the very handle the record had, not a copy.
    EXPECT_EQ(takenBitmap, icon->GetImageByState(CTKPImageManagerIcon::stateHot).GetBitmap());
    EXPECT_EQ(storedCopy, icon->GetNormalImage().GetBitmap()) << "a state image leaves the normal one";
}

// The two resource ids are looked up in the test executable, so the resource handle is switched to
// that module and restored right after loading. Ids 501 to 503 come out red, green and blue in
// order, which shows that toolbar separators take no piece.
TEST(ImageManagerTest, ToolBarResourceSkipsSeparators)
{
    CTKPImageManager manager;
    HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(manager.SetIconsFromToolBar(7101, 7102));
    AfxSetResourceHandle(saved);
    static const struct {
        UINT id;
        COLORREF color;
    } kExpected[] = {{501, RGB(255, 0, 0)}, {502, RGB(0, 255, 0)}, {503, RGB(0, 0, 255)}};
    for (const auto& row : kExpected)
        EXPECT_EQ(row.color, DrawnColor(manager, row.id, 2)) << row.id;
}

// The list is imported with 300, and index 1 (blue) answers as id 301. Two images give ids 300 and
// 301, so 302 is outside the range. HasIcon finds 301 with width 0 and with the list's own width
// 16, but not with 24.
TEST(ImageManagerTest, ImportedImageListAnswersForItsRange)
{
    CTKPImageManager manager;
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    HBITMAP strip = PlainStrip(2, 16, colors);
    ImageList_Add(list, strip, nullptr);
    // ImageList_Add has already copied the strip into the list, so the strip can go.
    DeleteObject(strip);
    manager.AddImageList(list, 300, TRUE);
    EXPECT_TRUE(manager.HasIcon(301, 0));
    EXPECT_TRUE(manager.HasIcon(301, 16));
    EXPECT_FALSE(manager.HasIcon(301, 24));
    EXPECT_FALSE(manager.HasImage(302));
    EXPECT_EQ(RGB(0, 0, 255), DrawnColor(manager, 301, 16));
}

// AddIconSetsFrom hands the second manager the first manager's very set object for id 40, as the
// pointer comparison shows. Id 41, which the second manager already has, keeps its own set. After
// the first manager is released, the second still finds id 40 with its orange pixels.
TEST(ImageManagerTest, SharedSetsSurviveTheirFirstManager)
{
    // Made on the heap because it is ended by InternalRelease instead of going out of scope.
    CTKPImageManager* first = new CTKPImageManager();
    first->SetIcon(AlphaImage(16, 16, kOpaqueOrange), 40);
    CTKPImageManager second;
    second.SetIcon(AlphaImage(16, 16, 0xFF000000), 41);
    CTKPImageManagerIconSet* own = second.GetIconSet(41);
    first->SetIcon(AlphaImage(16, 16, kOpaqueOrange), 41);
    second.AddIconSetsFrom(first);
    EXPECT_EQ(first->GetIconSet(40), second.GetIconSet(40));
    EXPECT_EQ(own, second.GetIconSet(41)) << "an id it answers for stays its own";
    first->InternalRelease();
    ASSERT_NE(nullptr, second.FindIcon(40, 16));
    // 0xFFC86432 is kOpaqueOrange, the colour first stored under id 40.
    EXPECT_EQ(0xFFC86432u, ReadPixels(second.FindIcon(40, 16)->GetNormalImage().GetBitmap())[0]);
}

// The 16- and 24-pixel images under 70000 form one set, and id 12 forms another. The loading
// manager already holds id 5, which must disappear. The highest id after loading is the larger
// stored id, 70000.
TEST(ImageManagerTest, WholeManagerRoundTripsThroughAnIniFile)
{
    WCHAR dir[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // With a unique value of 0, GetTempFileNameW creates an empty file. That file serves as the
    // INI file and is deleted after loading.
    GetTempFileNameW(dir, L"tkt", 0, file);
    {
        // Scoped so the saving manager and its exchange are gone before the same file is read.
        CTKPImageManager manager;
        manager.SetIcon(AlphaImage(16, 16, 0x80C86432), 70000);
        manager.SetIcon(AlphaImage(24, 24, 0xFF0000FF), 70000);
        manager.SetIcon(AlphaImage(16, 16, 0xFF00FF00), 12);
        // FALSE here saves; the TRUE passed below loads.
        CTKPPropExchangeIniFile px(FALSE, nullptr, L"Images");
        px.AssignFile(file);
        manager.DoPropExchange(&px);
    }
    CTKPImageManager loaded;
    loaded.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 5);
    CTKPPropExchangeIniFile px(TRUE, nullptr, L"Images");
    px.AssignFile(file);
    loaded.DoPropExchange(&px);
    DeleteFileW(file);
    EXPECT_FALSE(loaded.HasImage(5)) << "loading replaces every set";
    EXPECT_TRUE(loaded.HasIcon(70000, 16));
    EXPECT_TRUE(loaded.HasIcon(70000, 24));
    EXPECT_TRUE(loaded.HasIcon(12, 16));
    EXPECT_EQ(0xFF0000FFu, ReadPixels(loaded.FindIcon(70000, 24)->GetNormalImage().GetBitmap())[0]);
    EXPECT_EQ(70000u, loaded.GetHighestId());
}

// A CheckSum that is not the manager's own string makes ExchangeIconSet throw CArchiveException
// with cause badClass, and id 9's existing set stays.
TEST(ImageManagerTest, WrongCheckSumFailsAndLeavesOtherSets)
{
    CMemFile file;
    {
        // The archive is closed at the end of the block, which flushes the check sum into the
        // memory file before it is rewound.
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        CString wrong = L"SomethingElse";
        ExchangePropString(&px, L"CheckSum", wrong);
    }
    file.SeekToBegin();
    CTKPImageManager manager;
    manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 9);
    CArchive ar(&file, CArchive::load);
    CTKPPropExchangeArchive px(ar);
    bool badClass = false;
    try {
        manager.ExchangeIconSet(9, &px);
    } catch (CArchiveException* e) {
        badClass = e->m_cause == CArchiveException::badClass;
        // MFC exceptions are thrown by pointer and must be freed with Delete.
        e->Delete();
    }
    EXPECT_TRUE(badClass);
    EXPECT_TRUE(manager.HasIcon(9, 16));
}

// Saving a set that does not exist writes an empty set and changes nothing; only a loaded set
// raises the ids that new pictures get, and never past the command ids (a set loaded just above
// them leaves new pictures the lowest free id).
TEST(ImageManagerTest, SavingAMissingSetLeavesNewIdsAlone)
{
    const UINT kFarId = 0x0FFFFFFF;
    CTKPImageManager manager;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        // Id kFarId has no set. Saving it still writes a set record, and must not create the set.
        manager.ExchangeIconSet(kFarId, &px);
    }
    EXPECT_EQ(nullptr, manager.GetIconSet(kFarId));
    // The store did not move new ids.
    EXPECT_EQ(CTKPImageManager::kFirstNewId + 1, manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange)));

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CTKPPropExchangeArchive px(ar);
    // Loading that record creates the set under kFarId.
    manager.ExchangeIconSet(kFarId, &px);
    EXPECT_NE(nullptr, manager.GetIconSet(kFarId));
    EXPECT_EQ(kFarId, manager.GetHighestId());
    // The new id follows kFirstNewId + 1, which was handed out above, and not kFarId.
    EXPECT_EQ(CTKPImageManager::kFirstNewId + 2, manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange)));
}

// Stored icon sizes are outside input: widths outside 1..256, heights outside 0..256 and more
// sizes than a set can hold refuse the set instead of making icons of any size.
TEST(ImageManagerTest, StoredIconSizesAreBounded)
{
    // Each case writes a set record by hand. The record holds the check sum, a count of sizes,
    // then for each size its width, height and the value 21, followed by five images written as
    // two zero counts each. Only the first two cases may load.
    struct Case { const char* name; DWORD sizes; int width; LONG height; bool refused; } cases[] = {
        {"one 16-pixel icon", 1, 16, 16, false},
        {"width 256", 1, 256, 16, false},
        {"width 0", 1, 0, 16, true},
        {"negative width", 1, -16, 16, true},
        {"huge width", 1, 100000, 16, true},
        {"huge height", 1, 16, 100000, true},
        {"negative height", 1, 16, -1, true},
        {"65 sizes", 65, 16, 16, true},
    };
    for (const Case& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CTKPPropExchangeArchive px(ar);
            // The check sum must match the manager's string, or the load fails as badClass before
            // any size is read.
            CString checkSum = L"CTKPImageManagerIcons";
            ExchangePropString(&px, L"CheckSum", checkSum);
            ar << static_cast<LONG>(c.sizes);
            for (DWORD i = 0; i < c.sizes; ++i) {
                ar << static_cast<LONG>(c.width) << static_cast<LONG>(c.height) << static_cast<LONG>(21);
                for (int image = 0; image < 5; ++image)
                    ar.WriteCount(0), ar.WriteCount(0);
            }
        }
        file.SeekToBegin();
        CTKPImageManager manager;
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        bool refused = false;
        try {
            manager.ExchangeIconSet(9, &px);
        } catch (CArchiveException* e) {
            // Only badSchema counts. An exception with another cause leaves refused false and
            // fails a refusing case.
            refused = e->m_cause == CArchiveException::badSchema;
            e->Delete();
        }
        EXPECT_EQ(c.refused, refused) << c.name;
    }
}

// The copied bytes are taken off the real clipboard and served through BlockDataObject, so each
// paste reads the same block. Each paste gets the next id, one above the last. An empty block and
// a block cut to 8 bytes both give 0.
TEST(ImageManagerTest, CopyAndPasteGiveNewIdsAboveEveryIdInUse)
{
    CTKPImageManager source;
    source.SetIcon(AlphaImage(16, 16, 0xFF0000FF), 33);
    // A hidden popup window opens the clipboard, so EmptyClipboard makes it the owner that the
    // copy needs.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    EXPECT_TRUE(source.CopyIconSetToClipboard(33));
    HGLOBAL global = GetClipboardData(CTKPImageManager::GetClipboardFormat());
    ASSERT_NE(nullptr, global);
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(global));
    // The bytes are copied out before unlocking and emptying, because the handle belongs to the
    // clipboard.
    std::vector<BYTE> bytes(data, data + GlobalSize(global));
    GlobalUnlock(global);
    EmptyClipboard();
    CloseClipboard();
    DestroyWindow(owner);

    CTKPImageManager target;
    BlockDataObject object(bytes);
    EXPECT_EQ(68267u, target.PasteIconSetFromClipboard(&object));
    EXPECT_EQ(68268u, target.PasteIconSetFromClipboard(&object));
    EXPECT_EQ(0xFF0000FFu, ReadPixels(target.FindIcon(68268, 16)->GetNormalImage().GetBitmap())[0]);
    // With no bytes, GetData answers DV_E_FORMATETC, so paste finds nothing and returns 0.
    BlockDataObject nothing({});
    EXPECT_EQ(0u, target.PasteIconSetFromClipboard(&nothing));
    std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + 8);   // cut inside the check sum
    BlockDataObject half(damaged);
    EXPECT_EQ(0u, target.PasteIconSetFromClipboard(&half));
    // 68269 is the id a third paste would have got.
    EXPECT_FALSE(target.HasImage(68269)) << "nothing half loaded stays behind";
}

TEST(ImageManagerTest, OwnSetsKeepTheirManagerWhileItLives)
{
    CTKPImageManager manager;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 9));
    EXPECT_EQ(&manager, manager.GetIconSet(9)->GetImageManager());
}

// A new id never falls on a set already made under a high id of the caller's choosing.
TEST(ImageManagerTest, NewIdsSkipIdsAlreadyInUse)
{
    // Sets are made by hand at kFirstNewId + 1 and + 2. AddIconWithNewId must skip both and return
    // kFirstNewId + 3 (taken + 2) without touching either set.
    CTKPImageManager manager;
    const UINT taken = CTKPImageManager::kFirstNewId + 1;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), taken));
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), taken + 1));
    CTKPImageManagerIconSet* kept = manager.GetIconSet(taken);
    const UINT fresh = manager.AddIconWithNewId(AlphaImage(16, 16, 0xFF0000FF));
    EXPECT_EQ(taken + 2, fresh);
    EXPECT_EQ(kept, manager.GetIconSet(taken));
    EXPECT_NE(manager.GetIconSet(taken), manager.GetIconSet(fresh));
}

// An icon given its own normal image keeps it.
TEST(ImageManagerTest, SettingTheNormalImageFromItselfKeepsIt)
{
    CTKPImageManager manager;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 10));
    CTKPImageManagerIcon* icon = manager.GetIconSet(10)->GetIcon(16, FALSE);
    ASSERT_NE(nullptr, icon);
    // Feeding an icon its own normal image tests self-assignment. The image must stay non-empty
    // and 16 x 16.
    icon->SetNormalImage(icon->GetNormalImage());
    EXPECT_FALSE(icon->GetNormalImage().IsEmpty());
    EXPECT_EQ(CSize(16, 16), icon->GetNormalImage().GetExtent());
    icon->SetHotImage(icon->GetNormalImage());
    EXPECT_FALSE(icon->GetHotImage().IsEmpty());
}

// Stored set ids outside the command ids are damage: the load is refused and the manager keeps
// its sets and the ids it hands out. New ids stay command ids that a saved control can name,
// whatever id the manager reached, and never wrap to 0.
TEST(ImageManagerTest, StoredIdsAndNewIdsStayCommandIds)
{
    // kTop is the highest id a load accepts. Ids 0, -1, 0x0FFFFFFF and 0x7FFFFFFF are refused.
    const UINT kTop = 0x0FFFFFFE;
    const UINT firstNew = CTKPImageManager::kFirstNewId;
    struct Case {
        const char* name;
        int storedId;
        bool refused;
    } cases[] = {
        {"id 0", 0, true},
        {"negative id", -1, true},
        {"one above the command ids", 0x0FFFFFFF, true},
        {"largest positive id", 0x7FFFFFFF, true},
        {"the highest command id", static_cast<int>(kTop), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile file;
        // StoreOneSet writes a whole-manager state whose one set carries storedId as its Id.
        StoreOneSet(file, c.storedId, kOpaqueOrange);
        file.SeekToBegin();
        CTKPImageManager manager;
        // The 24-pixel set under 9 shows whether a refused load touched anything.
        ASSERT_TRUE(manager.SetIcon(AlphaImage(24, 24, 0xFF0000FF), 9));
        const UINT highest = manager.GetHighestId();
        bool refused = false;
        try {
            CArchive ar(&file, CArchive::load);
            CTKPPropExchangeArchive px(ar);
            manager.DoPropExchange(&px);
        } catch (CArchiveException* e) {
            refused = true;
            e->Delete();
        }
        EXPECT_EQ(c.refused, refused);
        if (c.refused) {
            EXPECT_TRUE(manager.HasIcon(9, 24)) << "a refused state changes no set";
            EXPECT_EQ(highest, manager.GetHighestId());
        } else {
            // An accepted load replaces every set, so 9 is gone and the stored set sits under
            // kTop.
            EXPECT_FALSE(manager.HasImage(9));
            EXPECT_TRUE(manager.HasIcon(kTop, 16));
        }
        // Whatever was loaded, the next new id stays above kFirstNewId and no higher than kTop.
        const UINT fresh = manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange));
        EXPECT_GT(fresh, firstNew);
        EXPECT_LE(fresh, kTop);
        EXPECT_NE(nullptr, manager.GetIconSet(fresh));
    }

    // A set loaded by itself under an id at or past the end of the command ids: the next new ids
    // neither wrap nor climb further, and a saved state keeps the pictures under them.
    const UINT pastTheEnd[] = {0xFFFFFFFF, kTop + 1, 0x80000000};
    // Each high id here is one the whole-manager load refuses, as the cases above show: 0xFFFFFFFF
    // and 0x80000000 are negative as int, and kTop + 1 is 0x0FFFFFFF. ExchangeIconSet alone still
    // puts the set under it.
    for (UINT high : pastTheEnd) {
        SCOPED_TRACE(high);
        CMemFile file;
        {
            CTKPImageManager source;
            source.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 12);
            CArchive ar(&file, CArchive::store);
            CTKPPropExchangeArchive px(ar);
            // The source saves only the set record for id 12, and the load below files that record
            // under high.
            source.ExchangeIconSet(12, &px);
        }
        file.SeekToBegin();
        CTKPImageManager manager;
        {
            CArchive ar(&file, CArchive::load);
            CTKPPropExchangeArchive px(ar);
            manager.ExchangeIconSet(high, &px);
        }
        const UINT first = manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange));
        const UINT second = manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange));
        // New ids start again from the lowest free ones instead of following high.
        EXPECT_EQ(firstNew + 1, first);
        EXPECT_EQ(firstNew + 2, second);
        EXPECT_TRUE(manager.HasImage(high));

        // Removing the high set first keeps the saved state free of an id the loader refuses, so
        // the two new-id sets must load back.
        manager.RemoveIconSet(high);
        CMemFile saved;
        {
            CArchive ar(&saved, CArchive::store);
            CTKPPropExchangeArchive px(ar);
            manager.DoPropExchange(&px);
        }
        saved.SeekToBegin();
        CTKPImageManager loaded;
        bool refused = false;
        try {
            CArchive ar(&saved, CArchive::load);
            CTKPPropExchangeArchive px(ar);
            loaded.DoPropExchange(&px);
        } catch (CArchiveException* e) {
            refused = true;
            e->Delete();
        }
        EXPECT_FALSE(refused);
        EXPECT_TRUE(loaded.HasIcon(first, 16));
        EXPECT_TRUE(loaded.HasIcon(second, 16));
    }
}

// A set whose data turns out damaged leaves the set of its id as it was.
TEST(ImageManagerTest, ADamagedSetLeavesTheSetOfItsIdAsItWas)
{
    // The record promises two sizes. The first is sound, and the second's width of 100000 is out
    // of bounds.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        CString checkSum = L"CTKPImageManagerIcons";
        ExchangePropString(&px, L"CheckSum", checkSum);
        ar << static_cast<LONG>(2);
        // A sound 16-pixel icon, then one whose width is out of bounds.
        ar << static_cast<LONG>(16) << static_cast<LONG>(16) << static_cast<LONG>(21);
        for (int image = 0; image < 5; ++image)
            ar.WriteCount(0), ar.WriteCount(0);
        // The record stops after the bad width. Any CArchiveException counts as refused here.
        ar << static_cast<LONG>(100000);
    }
    file.SeekToBegin();
    CTKPImageManager manager;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(24, 24, 0xFF0000FF), 70000));
    const UINT highest = manager.GetHighestId();
    bool refused = false;
    try {
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        manager.ExchangeIconSet(80000, &px);
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    ASSERT_TRUE(refused);
    // The refused load into 80000, an id with no set, creates none and leaves the highest id as it
    // was.
    EXPECT_EQ(nullptr, manager.GetIconSet(80000));
    EXPECT_EQ(highest, manager.GetHighestId());

    file.SeekToBegin();
    refused = false;
    try {
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        manager.ExchangeIconSet(70000, &px);
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    ASSERT_TRUE(refused);
    // The refused load into 70000 keeps its 24-pixel icon and adds no 16-pixel icon from the sound
    // first size.
    EXPECT_TRUE(manager.HasIcon(70000, 24));
    EXPECT_FALSE(manager.HasIcon(70000, 16));
}
