#include "CShellLayout.h"

namespace {

// Beside the placement's "Settings", in a section of its own.
const wchar_t kSection[] = L"Layout";
const wchar_t kSidePanelWidth[] = L"SidePanelWidth";
const wchar_t kListHeight[] = L"ListHeight";
const wchar_t kCommandsCollapsed[] = L"CommandsCollapsed";
const wchar_t kDetailsCollapsed[] = L"DetailsCollapsed";
const wchar_t kDetailedBlocks[] = L"DetailedBlocks";
const int kNone = -1;

} // namespace

CShellLayout CShellLayout::Load()
{
    CShellLayout layout;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return layout;
    layout.sidePanelWidth = static_cast<int>(app->GetProfileInt(kSection, kSidePanelWidth, kNone));
    layout.listHeight = static_cast<int>(app->GetProfileInt(kSection, kListHeight, kNone));
    layout.commandsCollapsed = app->GetProfileInt(kSection, kCommandsCollapsed, 0) != 0;
    layout.detailsCollapsed = app->GetProfileInt(kSection, kDetailsCollapsed, 0) != 0;
    layout.detailedBlocks = app->GetProfileInt(kSection, kDetailedBlocks, 0) != 0;
    return layout;
}

void CShellLayout::Save() const
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    app->WriteProfileInt(kSection, kSidePanelWidth, sidePanelWidth);
    app->WriteProfileInt(kSection, kListHeight, listHeight);
    app->WriteProfileInt(kSection, kCommandsCollapsed, commandsCollapsed ? 1 : 0);
    app->WriteProfileInt(kSection, kDetailsCollapsed, detailsCollapsed ? 1 : 0);
    app->WriteProfileInt(kSection, kDetailedBlocks, detailedBlocks ? 1 : 0);
}
