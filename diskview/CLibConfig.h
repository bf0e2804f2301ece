#pragma once
#include <windows.h>

namespace hvdv {

// The disk map's layout configuration: every size, margin, colour, font face, window-class name
// and bitmap id the disk map uses. Rows, gadgets and the view ask the current configuration
// (Current()) on every use and never cache a value, so the program can install its own
// derived configuration (CDiskViewConfig) before the first window exists.
//
// Getters are virtual and take no arguments; each returns a value held in a function-local
// static of its own (no cross-unit static-initialisation order). Values marked "start" are read
// from the Windows colour scheme at the end of static construction and kept for the whole run;
// a later scheme change is not picked up.
// ARGB values (0xAARRGGBB) feed GDI+ brushes; COLORREF values (0x00BBGGRR) feed GDI.
// Thread use: getters are safe from any thread; SetCurrent is called during start-up.
class CLibConfig {
public:
    CLibConfig() = default;
    virtual ~CLibConfig();                                  // slot 0

    virtual const wchar_t* PartGadgetClass() const;         // 1  "HvPartGadget"
    virtual const wchar_t* PartBoldFace() const;            // 2  space gadget bold font (14)
    virtual const wchar_t* PartNormalFace() const;          // 3  space gadget normal font (12)
    virtual int CaptionHeight() const;                      // 4  coloured caption strip of a space
    virtual int CaptionOffset() const;                      // 5  extra strip offset (always 0)
    virtual int UsageBarHeight() const;                     // 6
    virtual int UsageBarInset() const;                      // 7  left and right
    virtual int UsageBarGap() const;                        // 8  between usage bar and bottom edge
    virtual int TextInset() const;                          // 9  left and right
    virtual int TextLineGap() const;                        // 10
    virtual int HeaderTextX() const;                        // 11 drive header text x
    virtual int HeaderTextStep() const;                     // 12 drive header title y; slot 38 derives from it
    virtual int HeaderLineStep() const;                     // 13 drive header line spacing
    virtual int MinBlockWidth() const;                      // 14 minimum width of a space block
    virtual COLORREF WarningTextColour() const;             // 15 flagged text line
    virtual DWORD PrimaryColour() const;                    // 16 ARGB
    virtual DWORD LogicalColour() const;                    // 17 ARGB
    virtual DWORD ExtendedColour() const;                   // 18 ARGB
    virtual DWORD UnallocatedColour() const;                // 19 ARGB
    virtual DWORD FreeSpaceColour() const;                  // 20 ARGB, free space inside an extended partition
    virtual DWORD VolumeColour() const;                     // 21 ARGB, volume of other kinds
    virtual DWORD Volume5Colour() const;                    // 22 ARGB, volume kind 5
    virtual DWORD Volume6Colour() const;                    // 23 ARGB, volume kind 6
    virtual DWORD Volume7Colour() const;                    // 24 ARGB, volume kind 7
    virtual DWORD Volume8Colour() const;                    // 25 ARGB, volume kind 8
    virtual DWORD GradientMask() const;                     // 26 ANDed with a space colour for its gradient
    virtual COLORREF HighlightColour() const;               // 27 start: COLOR_HIGHLIGHT; volume marking
    virtual int PartButtonX() const;                        // 28 child button of a space
    virtual int PartButtonY() const;                        // 29
    virtual int PartButtonWidth() const;                    // 30
    virtual int PartButtonHeight() const;                   // 31
    virtual const wchar_t* DiskViewClass() const;           // 32 "HvDiskView"
    virtual int DefaultRowWidth() const;                    // 33 row width while the view has no window
    virtual int Reserved34() const;                         // 34 kept for its place; no reader
    virtual const wchar_t* DriveGadgetClass() const;        // 35 "HvDiskGadget"
    virtual const wchar_t* DriveBoldFace() const;           // 36 drive gadget bold font (13)
    virtual const wchar_t* DriveNormalFace() const;         // 37 drive gadget normal font (12); same face as 36
    virtual int HeaderIconY() const;                        // 38 start: HeaderTextStep() + 20
    virtual int HeaderIconX() const;                        // 39
    virtual int RowMarginTop() const;                       // 40
    virtual int RowMarginSide() const;                      // 41 left and right
    virtual int RowMarginBottom() const;                    // 42
    virtual int RowHeight() const;                          // 43
    virtual int HeaderWidth() const;                        // 44
    virtual int HeaderInset() const;                        // 45
    virtual int HeaderEdgeWidth() const;                    // 46
    virtual int DriveButtonX() const;                       // 47 child button of a drive
    virtual int DriveButtonY() const;                       // 48
    virtual int DriveButtonWidth() const;                   // 49
    virtual int DriveButtonHeight() const;                  // 50
    virtual DWORD PaintColour() const;                      // 51 ARGB
    virtual DWORD UsedBarColour() const;                    // 52 ARGB, used part of the usage bar
    virtual DWORD Reserved53() const;                       // 53 ARGB, no reader
    virtual DWORD Reserved54() const;                       // 54 ARGB, no reader
    virtual COLORREF UsageBarColour() const;                // 55 start: COLOR_GRAYTEXT
    virtual COLORREF FaceColour() const;                    // 56 start: COLOR_BTNFACE
    virtual COLORREF ViewBackColour() const;                // 57 start: COLOR_BTNFACE; view, rows, headers
    virtual COLORREF RowBackColour() const;                 // 58 start: COLOR_WINDOW; row with spaces
    virtual COLORREF SpaceBackColour() const;               // 59 start: COLOR_WINDOW; space background
    virtual int CaptionBitmapLeft() const;                  // 60 bitmap ids of a space gadget; -1 = none
    virtual int CaptionBitmapMiddle() const;                // 61
    virtual int CaptionBitmapRight() const;                 // 62
    virtual int AltCaptionBitmapLeft() const;               // 63 second set (logical drives, free spaces)
    virtual int AltCaptionBitmapMiddle() const;             // 64
    virtual int AltCaptionBitmapRight() const;              // 65
    virtual void SetCurrent(CLibConfig* config);            // 66 makes config the current one

    // The current configuration. Until a configuration is installed (and again after the
    // installed one is destroyed at exit) the library's built-in values answer.
    static CLibConfig* Current();

    CLibConfig(const CLibConfig&) = delete;
    CLibConfig& operator=(const CLibConfig&) = delete;
};

} // namespace hvdv
