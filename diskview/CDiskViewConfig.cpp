/*
 * Defines the program's one configuration instance and its overrides of the library's layout
 * values. g_diskViewConfig is built during static construction in the afxOrderDiskViewConfig slot,
 * and its constructor makes it current. The size overrides shift each library value by a fixed
 * offset, and the bitmap overrides return the program's caption resource ids.
 */
#include "CDiskViewConfig.h"

#include "AfxStaticOrder.h"
#include "CStaticOrderNote.h"
#include "QuonrsIds.h"

CDiskViewConfig g_diskViewConfig AFX_STATIC_ORDER(afxOrderDiskViewConfig);
static CStaticOrderNote g_diskViewConfigNote AFX_STATIC_ORDER(afxOrderDiskViewConfig)("disk-map-configuration");

CDiskViewConfig::CDiskViewConfig() { SetCurrent(this); }

// Withdrawn here already, not only in the base destructor: code running during exit must not
// reach the overrides of a half-destroyed object.
CDiskViewConfig::~CDiskViewConfig()
{
    // Another configuration made current since then is left in place.
    if (Current() == this)
        SetCurrent(nullptr);
}

// Makes it current again even if another configuration was set after construction.
void RegisterDiskViewConfig() { g_diskViewConfig.SetCurrent(&g_diskViewConfig); }

int CDiskViewConfig::CaptionHeight() const { return CLibConfig::CaptionHeight() + 2; }
int CDiskViewConfig::UsageBarInset() const { return CLibConfig::UsageBarInset() + 2; }
int CDiskViewConfig::UsageBarGap() const { return CLibConfig::UsageBarGap() + 2; }
// The only value made smaller than the library's.
int CDiskViewConfig::RowMarginSide() const { return CLibConfig::RowMarginSide() - 1; }
int CDiskViewConfig::RowHeight() const { return CLibConfig::RowHeight() + 1; }
int CDiskViewConfig::HeaderWidth() const { return CLibConfig::HeaderWidth() + 10; }
int CDiskViewConfig::CaptionBitmapLeft() const { return IDB_SPACE_CAPTION_LEFT; }
int CDiskViewConfig::CaptionBitmapMiddle() const { return IDB_SPACE_CAPTION_MIDDLE; }
int CDiskViewConfig::CaptionBitmapRight() const { return IDB_SPACE_CAPTION_RIGHT; }
// The alternate caption uses the same bitmaps as the normal one, so the two look alike.
int CDiskViewConfig::AltCaptionBitmapLeft() const { return IDB_SPACE_CAPTION_LEFT; }
int CDiskViewConfig::AltCaptionBitmapMiddle() const { return IDB_SPACE_CAPTION_MIDDLE; }
int CDiskViewConfig::AltCaptionBitmapRight() const { return IDB_SPACE_CAPTION_RIGHT; }
