#pragma once
#include "CLibConfig.h"

// The program's disk-map configuration: the library's values with a taller caption strip, wider
// usage-bar margins, a taller row, a wider drive header and the program's caption bitmaps.
// Building one makes it current; the one static instance (g_diskViewConfig) is built during
// static construction, so the configuration is in place before any disk-map code runs.
class CDiskViewConfig : public hvdv::CLibConfig {
public:
    CDiskViewConfig();
    ~CDiskViewConfig() override;

    int CaptionHeight() const override;          // 4: 17
    int UsageBarInset() const override;          // 7: 6
    int UsageBarGap() const override;            // 8: 6
    int RowMarginSide() const override;          // 41: 1
    int RowHeight() const override;              // 43: 82
    int HeaderWidth() const override;            // 44: 110
    int CaptionBitmapLeft() const override;      // 60: IDB_SPACE_CAPTION_LEFT
    int CaptionBitmapMiddle() const override;    // 61: IDB_SPACE_CAPTION_MIDDLE
    int CaptionBitmapRight() const override;     // 62: IDB_SPACE_CAPTION_RIGHT
    int AltCaptionBitmapLeft() const override;   // 63: IDB_SPACE_CAPTION_LEFT
    int AltCaptionBitmapMiddle() const override; // 64: IDB_SPACE_CAPTION_MIDDLE
    int AltCaptionBitmapRight() const override;  // 65: IDB_SPACE_CAPTION_RIGHT
};

// The process's configuration object.
extern CDiskViewConfig g_diskViewConfig;

// Makes the process's configuration object current. The program calls it at start: the object
// is built during static construction only when its object file is linked, and naming it here
// is what links it.
void RegisterDiskViewConfig();
