// Keeps the thread's window-creation hook installed from the first frame-work window created
// while the scope lives until the scope ends. Each creation otherwise installs the hook and
// removes it again, which costs more than a small window itself: code that creates many
// windows in a row (a map of blocks) holds one scope around them. Between creations the hook
// stays disarmed and passes other windows (a message box, a control's own children) untouched.
// Scopes nest; a scope that saw no creation installs nothing. Owning thread only.
#pragma once

class CCreationHookScope
{
public:
    CCreationHookScope();
    ~CCreationHookScope();
    CCreationHookScope(const CCreationHookScope&) = delete;
    CCreationHookScope& operator=(const CCreationHookScope&) = delete;
};
