/*
 * Supplies the built-in configuration values and holds the pointer to the installed configuration.
 * Current answers the installed one when set; otherwise it answers a built-in instance made on its
 * first call. The destructor clears the pointer only if it still names the object being destroyed,
 * so another configuration installed since stays current. Scheme colours come from values captured
 * once during static construction; the other getters return constants.
 */
#include "CLibConfig.h"

#include "CStaticOrderNote.h"

#include <atomic>

namespace hvdv {

namespace {

// Atomic, so Current may read it on any thread while SetCurrent or a destructor writes it.
std::atomic<CLibConfig*> g_current{nullptr};

// U+5B8B U+4F53 (SimSun), written as escapes so the source encoding does not matter.
const wchar_t kSimSun[] = L"\u5B8B\u4F53";

// The system colours the map takes from the colour scheme at start-up, kept for the whole run: a
// later change of the scheme does not reach the map. Taken during static construction with the
// default order, which runs from the last linked object file to the first: the toolkit's objects
// come before, and this is the last of the program's ordered objects.
struct StartColours {
    // Each field holds one GetSysColor result, read once in the constructor's initialiser list.
    COLORREF highlight;
    COLORREF grayText;
    COLORREF buttonFace;
    COLORREF window;

    StartColours()
        : highlight(::GetSysColor(COLOR_HIGHLIGHT)), grayText(::GetSysColor(COLOR_GRAYTEXT)),
          buttonFace(::GetSysColor(COLOR_BTNFACE)), window(::GetSysColor(COLOR_WINDOW))
    {
        // Passes a note naming this object to CStaticOrderNote at the moment the colours are
        // taken.
        CStaticOrderNote::Note("built", "start-colours");
    }
};

// A const namespace-scope object, so its constructor runs during static construction, before main;
// getters only read its fields afterwards.
const StartColours g_startColours;

} // namespace

CLibConfig::~CLibConfig()
{
    // compare_exchange_strong needs an lvalue for the expected value. It stores null only when
    // g_current still equals this, and leaves any other installed configuration untouched.
    CLibConfig* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

CLibConfig* CLibConfig::Current()
{
    // Built on the first call, and its initialisation runs once even if threads race to that call;
    // it answers while nothing is installed.
    static CLibConfig builtIn;
    CLibConfig* config = g_current.load();
    return config ? config : &builtIn;
}

// Stores the given pointer whatever object it is called on; storing null makes Current fall back
// to the built-in instance.
void CLibConfig::SetCurrent(CLibConfig* config) { g_current.store(config); }

// Name getters return static arrays, so the pointer stays valid for the whole run.
const wchar_t* CLibConfig::PartGadgetClass() const { static const wchar_t v[] = L"HvPartGadget"; return v; }
// The part faces and both drive faces all return the same kSimSun array.
const wchar_t* CLibConfig::PartBoldFace() const { return kSimSun; }
const wchar_t* CLibConfig::PartNormalFace() const { return kSimSun; }
int CLibConfig::CaptionHeight() const { static const int v = 15; return v; }
int CLibConfig::CaptionOffset() const { static const int v = 0; return v; }
int CLibConfig::UsageBarHeight() const { static const int v = 10; return v; }
int CLibConfig::UsageBarInset() const { static const int v = 4; return v; }
int CLibConfig::UsageBarGap() const { static const int v = 4; return v; }
int CLibConfig::TextInset() const { static const int v = 4; return v; }
int CLibConfig::TextLineGap() const { static const int v = 2; return v; }
int CLibConfig::HeaderTextX() const { static const int v = 8; return v; }
int CLibConfig::HeaderTextStep() const { static const int v = 8; return v; }
int CLibConfig::HeaderLineStep() const { static const int v = 12; return v; }
int CLibConfig::MinBlockWidth() const { static const int v = 60; return v; }
COLORREF CLibConfig::WarningTextColour() const { static const COLORREF v = 0x000000FF; return v; }
DWORD CLibConfig::PrimaryColour() const { static const DWORD v = 0xFF000080; return v; }
DWORD CLibConfig::LogicalColour() const { static const DWORD v = 0xFF0000FF; return v; }
DWORD CLibConfig::ExtendedColour() const { static const DWORD v = 0xFF008000; return v; }
DWORD CLibConfig::UnallocatedColour() const { static const DWORD v = 0xFF000000; return v; }
DWORD CLibConfig::FreeSpaceColour() const { static const DWORD v = 0xFF00FF00; return v; }
DWORD CLibConfig::VolumeColour() const { static const DWORD v = 0xFF808000; return v; }
DWORD CLibConfig::Volume5Colour() const { static const DWORD v = 0xFF008080; return v; }
DWORD CLibConfig::Volume6Colour() const { static const DWORD v = 0xFF800080; return v; }
DWORD CLibConfig::Volume7Colour() const { static const DWORD v = 0xFF800000; return v; }
DWORD CLibConfig::Volume8Colour() const { static const DWORD v = 0xFF00FFFF; return v; }
// Worked example: PrimaryColour 0xFF000080 AND 0x80FFFFFF gives 0x80000080, the colour bytes kept
// and the alpha byte cut to 0x80.
DWORD CLibConfig::GradientMask() const { static const DWORD v = 0x80FFFFFF; return v; }
COLORREF CLibConfig::HighlightColour() const { return g_startColours.highlight; }
int CLibConfig::PartButtonX() const { static const int v = 3; return v; }
int CLibConfig::PartButtonY() const { static const int v = 2; return v; }
int CLibConfig::PartButtonWidth() const { static const int v = 12; return v; }
int CLibConfig::PartButtonHeight() const { static const int v = 12; return v; }
const wchar_t* CLibConfig::DiskViewClass() const { static const wchar_t v[] = L"HvDiskView"; return v; }
int CLibConfig::DefaultRowWidth() const { static const int v = 300; return v; }
int CLibConfig::Reserved34() const { static const int v = 200; return v; }
const wchar_t* CLibConfig::DriveGadgetClass() const { static const wchar_t v[] = L"HvDiskGadget"; return v; }
const wchar_t* CLibConfig::DriveBoldFace() const { return kSimSun; }
const wchar_t* CLibConfig::DriveNormalFace() const { return kSimSun; }
// The qualified call skips virtual dispatch, so the built-in 8 is used even where a derived
// configuration overrides HeaderTextStep; this getter always answers 28.
int CLibConfig::HeaderIconY() const { static const int v = CLibConfig::HeaderTextStep() + 20; return v; }
int CLibConfig::HeaderIconX() const { static const int v = 8; return v; }
int CLibConfig::RowMarginTop() const { static const int v = 2; return v; }
int CLibConfig::RowMarginSide() const { static const int v = 2; return v; }
int CLibConfig::RowMarginBottom() const { static const int v = 4; return v; }
int CLibConfig::RowHeight() const { static const int v = 81; return v; }
int CLibConfig::HeaderWidth() const { static const int v = 100; return v; }
int CLibConfig::HeaderInset() const { static const int v = 2; return v; }
int CLibConfig::HeaderEdgeWidth() const { static const int v = 2; return v; }
int CLibConfig::DriveButtonX() const { static const int v = 4; return v; }
int CLibConfig::DriveButtonY() const { static const int v = 4; return v; }
int CLibConfig::DriveButtonWidth() const { static const int v = 12; return v; }
int CLibConfig::DriveButtonHeight() const { static const int v = 12; return v; }
DWORD CLibConfig::PaintColour() const { static const DWORD v = 0xFFA52A2A; return v; }
DWORD CLibConfig::UsedBarColour() const { static const DWORD v = 0x7FA52A2A; return v; }
DWORD CLibConfig::Reserved53() const { static const DWORD v = 0xFF4682B4; return v; }
DWORD CLibConfig::Reserved54() const { static const DWORD v = 0xFFFFFFFF; return v; }
COLORREF CLibConfig::UsageBarColour() const { return g_startColours.grayText; }
COLORREF CLibConfig::FaceColour() const { return g_startColours.buttonFace; }
// Two captured colours each serve two getters: buttonFace answers FaceColour and ViewBackColour,
// and window answers RowBackColour and SpaceBackColour.
COLORREF CLibConfig::ViewBackColour() const { return g_startColours.buttonFace; }
COLORREF CLibConfig::RowBackColour() const { return g_startColours.window; }
COLORREF CLibConfig::SpaceBackColour() const { return g_startColours.window; }
// All six caption bitmap getters answer -1, so by default neither bitmap set is used.
int CLibConfig::CaptionBitmapLeft() const { static const int v = -1; return v; }
int CLibConfig::CaptionBitmapMiddle() const { static const int v = -1; return v; }
int CLibConfig::CaptionBitmapRight() const { static const int v = -1; return v; }
int CLibConfig::AltCaptionBitmapLeft() const { static const int v = -1; return v; }
int CLibConfig::AltCaptionBitmapMiddle() const { static const int v = -1; return v; }
int CLibConfig::AltCaptionBitmapRight() const { static const int v = -1; return v; }

} // namespace hvdv
