/*
 * Reads and writes the pane layout in the application profile's own section. Load turns a missing
 * or non-positive size into -1 and a missing flag into false. Save writes each size only when it
 * is positive and always writes the three flags. Forget removes the whole section. Without an
 * application object, Load returns the defaults and the other two do nothing.
 */
#include "CShellLayout.h"

namespace {

// Beside the placement's "Settings", in a section of its own.
const wchar_t kSection[] = L"Layout";
const wchar_t kSidePanelWidth[] = L"SidePanelWidth";
const wchar_t kListHeight[] = L"ListHeight";
const wchar_t kCommandsCollapsed[] = L"CommandsCollapsed";
const wchar_t kDetailsCollapsed[] = L"DetailsCollapsed";
const wchar_t kDetailedBlocks[] = L"DetailedBlocks";
// The default passed to GetProfileInt, so a size never saved reads as -1.
const int kNone = -1;

} // namespace

CShellLayout CShellLayout::Load()
{
    CShellLayout layout;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return layout;
    // A pane of no size is no layout to come back to (the window was never laid out).
    const auto size = [app](LPCWSTR entry) {
        const int value = static_cast<int>(app->GetProfileInt(kSection, entry, kNone));
        // The cast back to int lets a stored negative be rejected: a stored 0 or -5 gives -1,
        // while 240 stays 240.
        return value > 0 ? value : kNone;
    };
    layout.sidePanelWidth = size(kSidePanelWidth);
    layout.listHeight = size(kListHeight);
    layout.commandsCollapsed = app->GetProfileInt(kSection, kCommandsCollapsed, 0) != 0;
    layout.detailsCollapsed = app->GetProfileInt(kSection, kDetailsCollapsed, 0) != 0;
    layout.detailedBlocks = app->GetProfileInt(kSection, kDetailedBlocks, 0) != 0;
    return layout;
}

void CShellLayout::Forget()
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(kSection, nullptr, nullptr);
}

void CShellLayout::Save() const
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    if (sidePanelWidth > 0)
        app->WriteProfileInt(kSection, kSidePanelWidth, sidePanelWidth);
    if (listHeight > 0)
        app->WriteProfileInt(kSection, kListHeight, listHeight);
    app->WriteProfileInt(kSection, kCommandsCollapsed, commandsCollapsed ? 1 : 0);
    app->WriteProfileInt(kSection, kDetailsCollapsed, detailsCollapsed ? 1 : 0);
    app->WriteProfileInt(kSection, kDetailedBlocks, detailedBlocks ? 1 : 0);
}
