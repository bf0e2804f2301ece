#pragma once
// The product's dialogs, with Disk 2 picked in the Add Mirror dialog.
#include "CAppOperationDialogs.h"

class CMirrorOnDisk2Dialogs : public CAppOperationDialogs {
public:
    hvdv::MirrorAnswer AskMirror(const hvdv::MirrorRequest&) override
    {
        hvdv::MirrorAnswer answer;
        answer.ok = true;
        answer.diskNumber = 2;
        return answer;
    }
};
